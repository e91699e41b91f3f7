/*
 * Checks Archive's static calls against the running engine's preferences, then against a storage
 * put in their place. Each test creates its own Engine before the first Archive call, because that
 * engine's prefs hold the values until SetArchiveInterface installs something else. MapArchive is
 * such a storage, a map of strings with a save counter, which lets the last test see which calls
 * reached it.
 */
#include "framework/archive.h"

#include <map>

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/testing/test_support.h"

namespace {

TEST(Archive, BoolsAreStoredAsOneAndZero) {
  host::Engine engine;
  Archive::SetBool("IsSoundEffectMute", true);
  EXPECT_EQ(Archive::GetInt("IsSoundEffectMute"), 1);
  Archive::SetBool("IsSoundEffectMute", false);
  EXPECT_EQ(Archive::GetInt("IsSoundEffectMute"), 0);
  // The key exists with 2, so the default true is not used, and only a stored 1 reads as true:
  // both calls give false.
  Archive::SetInt("odd", 2);
  EXPECT_FALSE(Archive::GetBool("odd"));
  EXPECT_FALSE(Archive::GetBool("odd", true));
  EXPECT_TRUE(Archive::GetBool("IsTapticImpactOpened", true));
  EXPECT_FALSE(Archive::GetBool("IsTapticImpactOpened"));
}

TEST(Archive, DefaultsAndTypes) {
  host::Engine engine;
  EXPECT_EQ(Archive::GetInt("none"), 0);
  EXPECT_EQ(Archive::GetInt("none", 9), 9);
  EXPECT_EQ(Archive::GetFloat("none"), 0.0f);
  EXPECT_EQ(Archive::GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(Archive::GetString("none"), "");
  EXPECT_EQ(Archive::GetString("none", "x"), "x");
  Archive::SetFloat("f", 2.5f);
  Archive::SetString("s", "text");
  EXPECT_EQ(Archive::GetFloat("f"), 2.5f);
  EXPECT_EQ(Archive::GetString("s"), "text");
  EXPECT_EQ(Archive::GetInt("f", -1), -1);  // another type reads as the store gives it
  EXPECT_TRUE(Archive::HasKey("f"));
  Archive::DeleteKey("f");
  EXPECT_FALSE(Archive::HasKey("f"));
}

TEST(Archive, DeleteAllTakesTheSaveDataWithIt) {
  host::Engine engine;
  // Written straight into the engine's prefs, not through Archive, to show that DeleteAll also
  // clears keys set elsewhere.
  engine.prefs().SetInt("GoldNumberv1", 100);
  Archive::SetBool("AdsDisable", true);
  Archive::DeleteAll();
  EXPECT_FALSE(engine.prefs().HasKey("GoldNumberv1"));
  EXPECT_FALSE(Archive::HasKey("AdsDisable"));
}

TEST(Archive, SaveReachesTheDisk) {
  host::testing::TempDir dir;
  host::EngineOptions options;
  options.dataDir = dir.path();
  host::Engine engine(options);
  Archive::SetInt("abtest_main", 2);
  Archive::Save();
  // A second Prefs object opens the file itself, so the 2 comes from disk and not from the
  // engine's memory.
  EXPECT_EQ(host::Prefs(dir.path() / "prefs.json").GetInt("abtest_main"), 2);
}

// A storage of its own, installed through the interface.
class MapArchive : public IArchive {
 public:
  std::map<std::string, std::string> values;
  int saves = 0;
  float GetFloat(const std::string& k) override { return GetFloat(k, 0); }
  float GetFloat(const std::string& k, float d) override {
    return values.count(k) ? std::stof(values[k]) : d;
  }
  int GetInt(const std::string& k) override { return GetInt(k, 0); }
  int GetInt(const std::string& k, int d) override {
    // stoi stops at the decimal point: a float 2.5, stored as 2.500000, reads here as 2 and not as
    // the default.
    return values.count(k) ? std::stoi(values[k]) : d;
  }
  bool GetBool(const std::string& k) override { return GetInt(k) == 1; }
  // The default passes through int: for an absent key true becomes 1 and matches, false becomes 0
  // and does not.
  bool GetBool(const std::string& k, bool d) override { return GetInt(k, d) == 1; }
  std::string GetString(const std::string& k) override { return GetString(k, ""); }
  std::string GetString(const std::string& k, const std::string& d) override {
    return values.count(k) ? values[k] : d;
  }
  void SetFloat(const std::string& k, float v) override { values[k] = std::to_string(v); }
  void SetInt(const std::string& k, int v) override { values[k] = std::to_string(v); }
  void SetString(const std::string& k, const std::string& v) override { values[k] = v; }
  void SetBool(const std::string& k, bool v) override { SetInt(k, v ? 1 : 0); }
  void DeleteAll() override { values.clear(); }
  void DeleteKey(const std::string& k) override { values.erase(k); }
  bool HasKey(const std::string& k) override { return values.count(k) > 0; }
  void Save() override { ++saves; }
};

TEST(Archive, AnInstalledStorageTakesEveryCall) {
  host::Engine engine;
  auto map = std::make_shared<MapArchive>();
  Archive::SetArchiveInterface(map);
  Archive::SetBool("b", true);
  Archive::SetString("s", "v");
  Archive::Save();
  EXPECT_EQ(map->values["b"], "1");
  EXPECT_EQ(Archive::GetString("s"), "v");
  EXPECT_EQ(map->saves, 1);
  // The engine's own prefs stay untouched while the map is installed.
  EXPECT_FALSE(engine.prefs().HasKey("b"));
  // Null takes the map out of use. The map still holds b, so the false below shows it is no longer
  // asked.
  Archive::SetArchiveInterface(nullptr);
  EXPECT_FALSE(Archive::HasKey("b"));
}

}  // namespace
