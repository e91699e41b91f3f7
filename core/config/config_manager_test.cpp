/*
 * Checks which resource each table gets for a channel and language, and how the loader behaves on
 * first use, on a missing resource and on malformed text. The fixture fills a config folder with
 * resources whose text is their own name, so comparing Csv() with a name shows which resource was
 * read. Tests that need real rows overwrite some of these files and then load or reset.
 */
#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/level_template.h"
#include "core/config/message_template.h"
#include "core/config/string_template.h"
#include "core/config/talk_action_template.h"
#include "core/config/task_template.h"
#include "core/config/turn_table_template.h"
#include "host/log.h"

namespace {

// The app tag's channel and the four resources with channel variants it selects.
struct ChannelCase {
  const char* app_tag;
  const char* decorate;
  const char* dress_up;
  const char* talk_action;
  const char* task;
};

// "CN_VIVO" covers the lower-casing of app tags. "cn_gu_an" is a channel without variants and
// "en_gp" is no channel, so both expect base names throughout.
const ChannelCase kChannelCases[] = {
    {"cn_mi", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate@mi", "TaskTemplate"},
    {"cn_mmy", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate@mmy", "TaskTemplate"},
    {"cn_233", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate@233", "TaskTemplate"},
    {"CN_VIVO", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate@vivo", "TaskTemplate"},
    {"cn_oppo", "DecorateTemplate@oppo", "DressUpTemplate@oppo", "TalkActionTemplate",
     "TaskTemplate"},
    {"cn_mao", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate@mao", "TaskTemplate"},
    {"cn_hykb", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate@hykb", "TaskTemplate"},
    {"cn_4399", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate@4399", "TaskTemplate"},
    {"cn_gu_an", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate", "TaskTemplate"},
    {"cn_vqmmy", "DecorateTemplate", "DressUpTemplate@vqmmy", "TalkActionTemplate@vqmmy",
     "TaskTemplate@vqmmy"},
    {"cn_vq233", "DecorateTemplate", "DressUpTemplate@vq233", "TalkActionTemplate@vq233",
     "TaskTemplate@vq233"},
    {"en_gp", "DecorateTemplate", "DressUpTemplate", "TalkActionTemplate", "TaskTemplate"},
};

class ConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.WriteEveryResourceNamedAfterItself(); }

  host::Engine engine_;  // the run the tables belong to
  ConfigAssetsFolder folder_;
};

TEST_F(ConfigManagerTest, AppTagChoosesTheChannelVariantsOfTheMatrix) {
  for (const ChannelCase& c : kChannelCases) {
    // The cases share one engine, so each load must replace the texts of the case before: "en_gp"
    // follows "cn_vq233" and would fail if the old channel lingered.
    LoadConfigForAppTag(c.app_tag);
    // Csv() returns the text without parsing it, which matters here because a bare resource name
    // is not meant to be read as rows.
    EXPECT_EQ(DecorateTemplate::Csv(), c.decorate) << c.app_tag;
    EXPECT_EQ(DressUpTemplate::Csv(), c.dress_up) << c.app_tag;
    EXPECT_EQ(TalkActionTemplate::Csv(), c.talk_action) << c.app_tag;
    EXPECT_EQ(TaskTemplate::Csv(), c.task) << c.app_tag;
    // The other thirteen always read their base resource.
    EXPECT_EQ(LevelTemplate::Csv(), "LevelTemplate") << c.app_tag;
    EXPECT_EQ(TurnTableTemplate::Csv(), "TurnTableTemplate") << c.app_tag;
    EXPECT_EQ(StringTemplate::Csv(), "StringTemplate") << c.app_tag;
  }
  EXPECT_EQ(ConfigManager::ChannelTagOf("cn_gu_an"), "guan");
  EXPECT_EQ(ConfigManager::ChannelTagOf("en_ios"), std::nullopt);
  EXPECT_EQ(ConfigManager::ChannelTagOf("vivo"), std::nullopt);
}

TEST_F(ConfigManagerTest, ChineseSystemLanguageChoosesTheChineseTextsWhateverTheChannel) {
  struct LanguageCase {
    const char* system_language;
    const char* app_tag;
    const char* strings;
  };
  for (LanguageCase c : {LanguageCase{"ChineseSimplified", "en_gp", "StringTemplate_Chinese"},
                         {"ChineseTraditional", "cn_vivo", "StringTemplate_Chinese"},
                         {"Chinese", "cn_oppo", "StringTemplate_Chinese"},
                         {"English", "cn_vivo", "StringTemplate"},
                         {"Japanese", "en_gp", "StringTemplate"}}) {
    // The language must be set before the load, since the loader reads it only while it runs.
    ConfigManager::SetSystemLanguage(c.system_language);
    LoadConfigForAppTag(c.app_tag);
    EXPECT_EQ(StringTemplate::Csv(), c.strings) << c.system_language << " " << c.app_tag;
  }

  // The conversion hook sees the lower-cased name and decides.
  struct ToChinese : LanguageConverter {
    explicit ToChinese(std::string& seen) : seen(seen) {}
    std::string Convert(std::string name) override {
      seen = name;
      // Answering "chinese" for an English system proves that the hook's result, not the system
      // name, selects the text.
      return "chinese";
    }
    std::string& seen;
  };
  std::string seen;
  ConfigManager::SetLanguageConverter(std::make_shared<ToChinese>(seen));
  ConfigManager::SetSystemLanguage("English");
  // The converter is consulted only during a load, so without this reset the texts from the loop
  // above would remain.
  ConfigManager::Reset();
  EXPECT_EQ(seen, "english");
  EXPECT_EQ(StringTemplate::Csv(), "StringTemplate_Chinese");
}

TEST_F(ConfigManagerTest, FirstLookupRunsTheLoaderWithTheEmptyTag) {
  // One record with the key "@1" and the text cell "hello", so that the lookup below can parse it.
  folder_.Write("StringTemplate", "@1%^%hello");
  ASSERT_FALSE(ConfigManager::Initialized());
  // Tem runs the loader before it parses, which fetches the texts of all tables but parses only
  // the one looked up.
  EXPECT_EQ(StringTemplate::Tem("@1")->text, "hello");
  EXPECT_TRUE(ConfigManager::Initialized());
  EXPECT_EQ(TalkActionTemplate::Csv(), "TalkActionTemplate");
}

TEST_F(ConfigManagerTest, MissingResourceStopsTheLoaderWhichStaysMarkedAsRun) {
  // Gives the tables a known first text, so that the failing second load shows which of them it
  // reached.
  ConfigManager::Reset();  // every table holds its base name now
  folder_.Write("DecorateTemplate", "second load");
  folder_.Write("TurnTableTemplate", "second load");
  // MessageTemplate stands between the two rewritten tables in load order, so the loader stops
  // after the first and before the second.
  folder_.Remove("MessageTemplate");
  host::LogCapture log;
  try {
    ConfigManager::Reset();
    // Reached only when Reset does not throw; without it a loader that ignored the missing
    // resource would slip through the try block.
    ADD_FAILURE() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_EQ(e.kind(), ConfigError::Kind::MissingResource);
    EXPECT_EQ(e.table(), "MessageTemplate");
    EXPECT_NE(std::string(e.what()).find("Config/MessageTemplate"), std::string::npos);
  }
  EXPECT_TRUE(ConfigManager::Initialized());
  EXPECT_EQ(DecorateTemplate::Csv(), "second load");         // before it in load order
  EXPECT_EQ(TurnTableTemplate::Csv(), "TurnTableTemplate");  // after it: the earlier text
  // The resource is still missing, yet nothing is thrown, because the loader is marked as run and
  // returns at once.
  EXPECT_NO_THROW(ConfigManager::Initialize());
  EXPECT_TRUE(log.ContainsError("Config/MessageTemplate"));
}

TEST_F(ConfigManagerTest, ParseAllFindsAMalformedTableAtOnce) {
  folder_.WriteMinimalTables();
  // Two records with the same key: the first is stored and the second raises the error.
  folder_.Write("MessageTemplate", "notify:nextday%^%@1%-%\nnotify:nextday%^%@1");
  ConfigManager::Reset();
  try {
    ConfigManager::ParseAll();
    ADD_FAILURE() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_EQ(e.kind(), ConfigError::Kind::DuplicateKey);
    EXPECT_EQ(e.table(), "MessageTemplate");
  }

  folder_.Write("MessageTemplate", "notify:nextday%^%@404,row");
  // The failed table counts as parsed, so the corrected text is read only after a reset hands it
  // over again.
  ConfigManager::Reset();
  host::LogCapture log;
  auto missing = ConfigManager::ParseAll();
  // The cell "@404,row" splits into two keys. Only "@404" names no row, so a single entry is
  // expected, and the missing reference is reported rather than thrown.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], "MessageTemplate notify:nextday text: @404");
  EXPECT_TRUE(log.Contains("@404"));
}

}  // namespace
