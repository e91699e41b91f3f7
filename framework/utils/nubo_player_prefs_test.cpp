/*
 * Exercises the one static store behind NuboPlayerPrefs: defaults, strict getter types, the round
 * trip through text, tree sharing and refused input. Because the tests share that store, the
 * fixture empties it before each test and puts a new tree in place afterwards.
 */
#include "framework/utils/nubo_player_prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class NuboPlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { NuboPlayerPrefs::Clear(); }
  void TearDown() override {
    // Clear would only empty the current tree. Installing a new one also cuts the link to a tree
    // that a test has handed in.
    NuboPlayerPrefs::Serialize(
        std::make_shared<NuboPlayerPrefs::Json>(NuboPlayerPrefs::Json::object()));
  }
};

TEST_F(NuboPlayerPrefsTest, ValuesAndDefaults) {
  EXPECT_EQ(0, NuboPlayerPrefs::GetInt("missing"));
  EXPECT_EQ(7, NuboPlayerPrefs::GetInt("missing", 7));
  EXPECT_FLOAT_EQ(1.5f, NuboPlayerPrefs::GetFloat("missing", 1.5f));
  EXPECT_EQ("", NuboPlayerPrefs::GetString("missing"));
  EXPECT_EQ("d", NuboPlayerPrefs::GetString("missing", "d"));

  NuboPlayerPrefs::SetInt("i", -42);
  NuboPlayerPrefs::SetFloat("f", 0.25f);
  NuboPlayerPrefs::SetString("s", "text");
  EXPECT_EQ(-42, NuboPlayerPrefs::GetInt("i", 7));
  EXPECT_FLOAT_EQ(0.25f, NuboPlayerPrefs::GetFloat("f"));
  EXPECT_EQ("text", NuboPlayerPrefs::GetString("s"));
  EXPECT_EQ("-42", NuboPlayerPrefs::GetString("i"));  // the value's text
  EXPECT_TRUE(NuboPlayerPrefs::HasKey("i"));

  // Setting an existing key replaces the value together with its type, here an integer by a
  // string.
  NuboPlayerPrefs::SetString("i", "replaced");
  EXPECT_EQ("replaced", NuboPlayerPrefs::GetString("i"));

  NuboPlayerPrefs::DeleteKey("i");
  // Deleting an absent key does nothing and does not throw.
  NuboPlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(NuboPlayerPrefs::HasKey("i"));
  EXPECT_TRUE(NuboPlayerPrefs::HasKey("s"));
  NuboPlayerPrefs::Clear();
  EXPECT_FALSE(NuboPlayerPrefs::HasKey("s"));
  EXPECT_EQ("{}", NuboPlayerPrefs::ToJson());
}

TEST_F(NuboPlayerPrefsTest, GettersOfAnotherJsonTypeAreTypeErrors) {
  NuboPlayerPrefs::Serialize(R"({"whole": 3, "frac": 2.5, "text": "5", "big": 9999999999})");
  EXPECT_THROW(NuboPlayerPrefs::GetFloat("whole"), NuboPlayerPrefs::TypeError);
  EXPECT_THROW(NuboPlayerPrefs::GetInt("frac"), NuboPlayerPrefs::TypeError);
  EXPECT_THROW(NuboPlayerPrefs::GetInt("text"), NuboPlayerPrefs::TypeError);
  // 9999999999 is an integer in JSON, but it is above the 2147483647 that a 32-bit int can hold,
  // so it is refused rather than cut down.
  EXPECT_THROW(NuboPlayerPrefs::GetInt("big"), NuboPlayerPrefs::TypeError);
  EXPECT_EQ(3, NuboPlayerPrefs::GetInt("whole"));
  EXPECT_FLOAT_EQ(2.5f, NuboPlayerPrefs::GetFloat("frac"));
}

TEST_F(NuboPlayerPrefsTest, JsonTextRoundTrip) {
  NuboPlayerPrefs::SetInt("level", 12);
  NuboPlayerPrefs::SetFloat("volume", 1.0f);
  // The quotes have to be escaped in the JSON text and restored by parsing.
  NuboPlayerPrefs::SetString("name", "a \"quoted\" name");
  const std::string text = NuboPlayerPrefs::ToJson();
  NuboPlayerPrefs::Clear();
  NuboPlayerPrefs::Serialize(text);
  EXPECT_EQ(12, NuboPlayerPrefs::GetInt("level"));
  EXPECT_FLOAT_EQ(1.0f, NuboPlayerPrefs::GetFloat("volume"));  // still a float after the trip
  EXPECT_EQ("a \"quoted\" name", NuboPlayerPrefs::GetString("name"));
  // Comparing the whole text also checks the order of the keys, which ordered_json keeps as
  // inserted.
  EXPECT_EQ(text, NuboPlayerPrefs::ToJson());
}

TEST_F(NuboPlayerPrefsTest, SerializedTreeIsShared) {
  auto tree = std::make_shared<NuboPlayerPrefs::Json>(NuboPlayerPrefs::Json::object());
  // The pointer is passed without std::move, so the test still holds the tree. The lines below
  // then check both directions: a setter shows in the tree, and a change to the tree shows in a
  // getter.
  NuboPlayerPrefs::Serialize(tree);
  NuboPlayerPrefs::SetInt("shared", 5);
  EXPECT_EQ(5, (*tree)["shared"].get<int>());
  (*tree)["outside"] = "set from outside";
  EXPECT_EQ("set from outside", NuboPlayerPrefs::GetString("outside"));
}

TEST_F(NuboPlayerPrefsTest, BadTextLeavesTheStoreAlone) {
  NuboPlayerPrefs::SetInt("kept", 1);
  EXPECT_THROW(NuboPlayerPrefs::Serialize("{not json"), nlohmann::json::parse_error);
  // This text is valid JSON and passes the parser; it is the check for an object that refuses it.
  // The null pointer below fails the same check.
  EXPECT_THROW(NuboPlayerPrefs::Serialize("[1, 2]"), NuboPlayerPrefs::TypeError);
  EXPECT_THROW(NuboPlayerPrefs::Serialize(std::shared_ptr<NuboPlayerPrefs::Json>()),
               NuboPlayerPrefs::TypeError);
  // The old value is still readable, so none of the three refused calls replaced the store.
  EXPECT_EQ(1, NuboPlayerPrefs::GetInt("kept"));
}

}  // namespace
