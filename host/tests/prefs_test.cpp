#include "host/prefs.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

using testing::TempDir;

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Prefs, TypedValuesSurviveAReload) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    Prefs p(file);
    p.SetInt("GoldNumberv1", 250);
    p.SetFloat("volume", 0.5f);
    p.SetFloat("whole", 2.0f);
    p.SetString("NpcInfov1", R"([{"Id":"Player01001"}])");
    EXPECT_TRUE(p.Save());
  }
  Prefs p(file);
  EXPECT_EQ(p.GetInt("GoldNumberv1"), 250);
  EXPECT_EQ(p.GetFloat("volume"), 0.5f);
  EXPECT_EQ(p.GetFloat("whole"), 2.0f);  // a float stays a float
  EXPECT_EQ(p.GetInt("whole", -1), -1);  // and is not an int
  EXPECT_EQ(p.GetString("NpcInfov1"), R"([{"Id":"Player01001"}])");
  EXPECT_EQ(p.GetString("GoldNumberv1", "none"), "none");
  EXPECT_EQ(p.GetInt("absent", 7), 7);
  p.DeleteKey("volume");
  EXPECT_FALSE(p.HasKey("volume"));
  p.DeleteAll();
  EXPECT_TRUE(p.values().empty());
}

TEST(Prefs, CorruptOrTruncatedFileFallsBackToTheLastGoodCopy) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    Prefs p(file);
    p.SetInt("a", 1);
    p.Save();
    p.SetInt("a", 2);
    p.Save();  // the first good file becomes the backup
  }
  for (std::string damage : {std::string("{\"a\": 3, \"b\""), std::string(""),
                             std::string("\x01\x02garbage"), std::string("[1,2]")}) {
    std::ofstream(file, std::ios::binary) << damage;
    LogCapture log;
    Prefs p(file);
    EXPECT_TRUE(log.ContainsError("preferences file is corrupt")) << damage;
    EXPECT_EQ(p.GetInt("a"), 1) << damage;
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(Prefs(file).GetInt("a"), 1);
    // Put the two-generation state back for the next case.
    Prefs again(file);
    again.SetInt("a", 2);
    again.Save();
  }
}

TEST(Prefs, NoGoodCopyAtAllStartsEmpty) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  std::ofstream(file) << "not json";
  LogCapture log;
  Prefs p(file);
  EXPECT_TRUE(p.values().empty());
  EXPECT_TRUE(log.ContainsError("no good backup"));
}

TEST(Prefs, AWriteKilledHalfwayLeavesThePreviousFile) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    Prefs p(file);
    p.SetInt("LifeCountv1", 5);
    p.Save();
  }
  // A process killed while writing leaves only its temporary file behind.
  std::ofstream(file.string() + ".tmp") << "{\"LifeCountv1\": 4, \"Gold";
  Prefs p(file);
  EXPECT_EQ(p.GetInt("LifeCountv1"), 5);
  p.SetInt("LifeCountv1", 4);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(Prefs(file).GetInt("LifeCountv1"), 4);
}

TEST(Prefs, EngineFlushesAtTheEndOfAChangingFrameAndOnFocusLoss) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  EngineOptions options;
  options.dataDir = dir.path();
  Engine engine(options);
  engine.prefs().SetInt("x", 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  engine.Step();
  EXPECT_EQ(Prefs(file).GetInt("x"), 1);
  engine.prefs().SetInt("x", 2);
  engine.SetFocus(false);
  EXPECT_EQ(Prefs(file).GetInt("x"), 2);
  std::string before = ReadAll(file);
  engine.Step();  // nothing changed: nothing written
  EXPECT_EQ(ReadAll(file), before);
}

TEST(Prefs, EngineJournalsWritesAndSceneLoads) {
  Engine engine;
  std::vector<std::string> seen;
  int id = engine.events().Listen(
      [&](const HostEvent& e) { seen.push_back(e.kind + " " + e.name + " " + e.params.dump()); });
  engine.prefs().SetInt("GoldNumberv1", 5);
  engine.prefs().SetString("s", "x");
  engine.scenes().RegisterScene("S", Json::parse(R"({"objects": []})"));
  engine.scenes().LoadAdditive("S");
  engine.events().Unlisten(id);
  engine.prefs().SetInt("quiet", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{R"(pref GoldNumberv1 {"value":5})",
                                            R"(pref s {"value":"x"})", "scene S {}"}));
}

TEST(Prefs, WritesAreReported) {
  Prefs p;
  std::vector<std::string> keys;
  p.onWrite = [&](const std::string& k, const Prefs::Value&) { keys.push_back(k); };
  p.SetInt("a", 1);
  p.SetString("b", "x");
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(p.Save());  // memory only
  EXPECT_FALSE(p.dirty());
}

}  // namespace
}  // namespace host
