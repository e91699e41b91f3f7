// Checks of the game's data set: every table of every channel and language
// parses, references resolve, and the rows that screens name exist.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/config/config_test_support.h"
#include "core/config/decorate_template.h"
#include "core/config/difference_template.h"
#include "core/config/discount_shop_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/message_template.h"
#include "core/config/orchid_template.h"
#include "core/config/sound_template.h"
#include "core/config/string_template.h"
#include "core/config/talk_action_template.h"
#include "core/config/task_template.h"
#include "core/config/tool_shop_template.h"
#include "core/config/turn_table_template.h"

namespace {

namespace fs = std::filesystem;

// Every quoted literal "@<digits>" of a text.
void CollectTextKeys(const std::string& text, std::set<std::string>& keys) {
  // Adds to keys without clearing it, so one set can gather the keys of several files. The search
  // resumes one character after each hit.
  for (size_t at = text.find("\"@"); at != std::string::npos; at = text.find("\"@", at + 1)) {
    size_t end = at + 2;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // Needs at least one digit and a closing quote right behind the digits. For "@0203" with its
    // opening quote at 0, end is 6 and the five characters from 1 on are stored: the key with its
    // "@" but without quotes.
    if (end > at + 2 && end < text.size() && text[end] == '"') {
      keys.insert(text.substr(at + 1, end - at - 1));
    }
  }
}

// Binary mode keeps carriage returns on every platform, which the line-ending check relies on. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Text keys that screens name themselves.
const char* const kScreenTextKeys[] = {
    "@0201",  "@0202",  "@0203", "@0401", "@0402", "@0403", "@0404", "@0405", "@0407", "@0408",
    "@10007", "@10016", "@2010", "@2012", "@2013", "@2014", "@2015", "@3006", "@3007", "@3012",
    "@3013",  "@3014",  "@3019", "@3025", "@3035", "@3036", "@4001", "@4004", "@4005"};

// Sound keys that screens play themselves.
const char* const kScreenSoundKeys[] = {"1001", "1002", "1003", "1004", "1005",      "1006",
                                        "1008", "1018", "1021", "1022", "2001",      "2003",
                                        "2004", "2005", "2006", "2007", "2008",      "2009",
                                        "2012", "2013", "3006", "3008", "button_001"};

// Each TEST_F gets a fresh fixture and so its own engine. No test counts on tables from an earlier
// one: those that read tables call Load themselves.
class DataTablesTest : public ::testing::Test {
 protected:
  host::Engine engine_;  // the run the tables belong to
};

TEST_F(DataTablesTest, EveryTableParsesAndEveryReferenceResolvesForEveryChannelAndLanguage) {
  for (const std::string& tag : ConfigDataSet::AppTags()) {
    for (const char* language : {"English", "ChineseSimplified"}) {
      SCOPED_TRACE(tag + " " + language);
      ConfigDataSet::Load(tag, language);
      std::vector<std::string> missing;
      // ParseAll hands back unresolved references as a list. The list is declared before the macro
      // because ASSERT_NO_THROW runs its statement in an inner scope.
      ASSERT_NO_THROW(missing = ConfigManager::ParseAll());
      for (const auto& m : missing) ADD_FAILURE() << "missing reference: " << m;
      // A table without rows has no references to miss and could pass the checks above, so these
      // four must have some.
      EXPECT_FALSE(TaskTemplate::Dic().empty());
      EXPECT_FALSE(TalkActionTemplate::Dic().empty());
      EXPECT_FALSE(DressUpTemplate::Dic().empty());
      EXPECT_FALSE(DecorateTemplate::Dic().empty());
    }
  }
}

// Reads the text files directly instead of loading tables, so no tag or language is chosen here.
TEST_F(DataTablesTest, TableTextsUseLineFeedsOnlyAndEveryResourceExists) {
  for (const std::string& name : ConfigAssetsFolder::AllResourceNames()) {
    fs::path file = ConfigDataSet::AssetsFolder() / "Config" / (name + ".txt");
    ASSERT_TRUE(fs::exists(file)) << file;
    std::string text = ReadFile(file);
    EXPECT_EQ(text.find('\r'), std::string::npos) << name;
    EXPECT_FALSE(text.ends_with("%-%\n")) << name;
    EXPECT_FALSE(text.empty()) << name;
  }
}

TEST_F(DataTablesTest, ChannelVariantsDifferOnTheData) {
  ConfigDataSet::Load("en_gp");
  // The values are kept as plain numbers because the later Load calls put another channel's data
  // in place.
  const int call_type = TalkActionTemplate::Tem("Story0101_4")->TalkType;
  const int second_task_cost = TaskTemplate::Tem("0101002")->TaskCost;
  const int locked_dress_crystals = DressUpTemplate::Tem("DU_Dress03")->UnLockDrill;
  const int sofa_ads = DecorateTemplate::Tem("DC_Sofa03")->UnlockAds;
  EXPECT_EQ(call_type, 401);
  // Rules out a zero start value, without which the later checks for zero crystals and ads would
  // show no difference between channels.
  EXPECT_GT(locked_dress_crystals, 0);
  EXPECT_GT(sofa_ads, 0);

  ConfigDataSet::Load("CN_VIVO");
  EXPECT_EQ(TalkActionTemplate::Tem("Story0101_4")->TalkType, 301);
  EXPECT_EQ(TaskTemplate::Tem("0101002")->TaskCost, second_task_cost);

  ConfigDataSet::Load("cn_vq233");
  EXPECT_EQ(TalkActionTemplate::Tem("Story0101_4")->TalkType, 301);
  // The division is in whole numbers: a cost of 300 must become 150, and 5 must become 2.
  EXPECT_EQ(TaskTemplate::Tem("0101002")->TaskCost, second_task_cost / 2);
  EXPECT_EQ(DressUpTemplate::Tem("DU_Dress03")->UnLockDrill, 0);

  ConfigDataSet::Load("cn_oppo");
  EXPECT_EQ(TalkActionTemplate::Tem("Story0101_4")->TalkType, 401);
  EXPECT_EQ(DecorateTemplate::Tem("DC_Sofa03")->UnlockAds, 0);
  EXPECT_EQ(DressUpTemplate::Tem("DU_Dress04")->UnlockAds, 0);

  ConfigDataSet::Load("cn_gu_an", "ChineseSimplified");
  EXPECT_EQ(TalkActionTemplate::Tem("Story0101_4")->TalkType, 401);
  EXPECT_EQ(StringTemplate::Tem("@0203")->text, "第{0}关");
}

TEST_F(DataTablesTest, EveryTextKeyHasARowInBothLanguages) {
  std::set<std::string> keys[2];
  int i = 0;
  // The order matters: the languages fill keys[0] and keys[1] in turn, and the Chinese tables must
  // be the ones left loaded for the check after the loop.
  for (const char* language : {"English", "ChineseSimplified"}) {
    ConfigDataSet::Load("en_gp", language);
    for (const auto& [key, row] : StringTemplate::Dic()) {
      keys[i].insert(key);
      EXPECT_FALSE(row->text.empty()) << language << " " << key;
    }
    for (const char* key : kScreenTextKeys) {
      EXPECT_NE(StringTemplate::Tem(key), nullptr) << language << " " << key;
    }
    // Formats with one placeholder, and the goal text that must have none.
    for (const char* key : {"@0202", "@0203", "@0402", "@3025", "@3035"}) {
      EXPECT_NE(StringTemplate::Tem(key)->text.find("{0}"), std::string::npos) << key;
    }
    EXPECT_EQ(StringTemplate::Tem("@0403")->text.find('{'), std::string::npos);
    ++i;
  }
  EXPECT_EQ(keys[0], keys[1]);
  EXPECT_NE(StringTemplate::Tem("@0203")->text, "Level {0}");  // the Chinese text is loaded

  // Every "@" key written in the game's sources or interface templates.
  std::set<std::string> used;
  // Tries the scanner on a sample first. "@x" and "@" have no digits and "@12 " has a space before
  // its quote, so two keys remain. They stay in used and must have texts too.
  CollectTextKeys(R"(Tem("@3019"); Tem("@x"); "@12 ", "@" GetText("@0203"))", used);
  ASSERT_EQ(used, (std::set<std::string>{"@0203", "@3019"}));
  for (const char* folder : {"app", "framework", "core", "puzzle", "results", "home", "makeover",
                             "shop", "crosspromo"}) {
    fs::path dir = ConfigDataSet::RepositoryRoot() / folder;
    // A listed folder that does not exist is passed over, so the list must be updated when a
    // folder is renamed.
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      // Keys quoted only in tests do not count as used, which also keeps the key lists of this
      // file out of the scan.
      if (entry.path().filename().string().ends_with("_test.cpp")) continue;
      CollectTextKeys(ReadFile(entry.path()), used);
    }
  }
  fs::path templates = ConfigDataSet::AssetsFolder() / "UI";
  if (fs::exists(templates)) {
    for (const auto& entry : fs::recursive_directory_iterator(templates)) {
      if (entry.path().extension() != ".json") continue;
      CollectTextKeys(ReadFile(entry.path()), used);
    }
  }
  for (const auto& key : used) {
    // Looking in one language is enough, since both key sets were compared above. Rows that
    // nothing uses are not reported.
    EXPECT_TRUE(keys[0].count(key)) << key << " is used but has no text";
  }
}

TEST_F(DataTablesTest, EverySoundKeyHasAClip) {
  ConfigDataSet::Load("en_gp");
  for (const char* key : kScreenSoundKeys) {
    EXPECT_NE(SoundTemplate::Tem(key), nullptr) << key;
  }
  for (const auto& [key, row] : SoundTemplate::Dic()) {
    fs::path clip = ConfigDataSet::AssetsFolder() / (row->ClipPath + ".wav");
    ASSERT_TRUE(fs::exists(clip)) << key << ": " << clip;
    std::string bytes = ReadFile(clip);
    // A plain WAV header takes 44 bytes, so the file must hold more than that. The assertion also
    // keeps substr(8, 4) within the string.
    ASSERT_GT(bytes.size(), 44u) << key;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << key;
    EXPECT_EQ(bytes.substr(8, 4), "WAVE") << key;
    EXPECT_GT(row->volume, 0.0f) << key;
    EXPECT_LE(row->volume, 1.0f) << key;
    // The equality works both ways: 1001 and 1002 must loop, and a loop flag on another sound
    // fails.
    EXPECT_EQ(row->IsLoop, key == "1001" || key == "1002") << key;
  }
}

TEST_F(DataTablesTest, EveryAppTagHasAChannelRowAndOthersFallBackToTheFirst) {
  ConfigDataSet::Load("en_gp");
  for (const std::string& tag : ConfigDataSet::AppTags()) {
    auto row = DifferenceTemplate::Tem(tag);
    // Each of the first assertions guards the pointer that the next one follows, so their order
    // has to stay.
    ASSERT_NE(row, nullptr) << tag;
    ASSERT_NE(row->Main, nullptr) << tag;
    ASSERT_NE(row->Main->OrchidPara, nullptr) << tag;
    ASSERT_NE(row->UserAgreeInfo, nullptr) << tag;
    ASSERT_NE(row->PrivacyAgreeInfo, nullptr) << tag;
  }
  EXPECT_EQ(DifferenceTemplate::Tem("desktop"), nullptr);
  // Tem finds nothing for an unknown tag, while ForAppTag returns the en_gp row. The next line
  // shows that ForAppTag also matches a tag written in capitals.
  EXPECT_EQ(DifferenceTemplate::ForAppTag("desktop")->key, "en_gp");
  EXPECT_EQ(DifferenceTemplate::ForAppTag("CN_VIVO")->key, "cn_vivo");
  EXPECT_TRUE(DifferenceTemplate::Tem("cn_oppo")->ShowOppoMoreGame);
  EXPECT_FALSE(DifferenceTemplate::Tem("cn_vivo")->CanIap);
}

TEST_F(DataTablesTest, GlobalParametersReadAsTheirScreensReadThem) {
  ConfigDataSet::Load("en_gp");
  for (const auto& [key, o] : OrchidTemplate::Dic()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(IsNumberList(o->TaskReward, ",", 2));
    EXPECT_TRUE(IsNumberList(o->WinRate, ",", 3));
    // This is an ASSERT because grades[0] to grades[2] are read next. The three numbers may be
    // equal but must not fall: 1,2,2 passes and 3,2,4 fails.
    ASSERT_TRUE(IsNumberList(o->WinEffectNumber, ",", 3));
    auto grades = SplitText(o->WinEffectNumber, ",");
    EXPECT_LE(ConfigCells::ReadInt(grades[0]), ConfigCells::ReadInt(grades[1]));
    EXPECT_LE(ConfigCells::ReadInt(grades[1]), ConfigCells::ReadInt(grades[2]));
    // The lives count is derived from the time left with four lives below full.
    EXPECT_EQ(o->MaxLifeValue, 5);
    EXPECT_GT(o->LifeRecoverTime, 0);
    EXPECT_GT(o->BallonTime, 0.0f);
    EXPECT_GE(o->TileTypeCount, 3);
    EXPECT_GT(o->FullLifeCost, 0);
    EXPECT_GE(o->OriginGoldNum, 0);
    EXPECT_GT(o->OriginWatchAdGetCrystal, 0);
  }
  for (const char* key : {"notify:nextday", "notify:thirdday", "notify:fourthday"}) {
    auto row = MessageTemplate::Tem(key);
    ASSERT_NE(row, nullptr) << key;
    ASSERT_NE(row->text, nullptr) << key;
  }
}

TEST_F(DataTablesTest, ShopsAndWheelRows) {
  ConfigDataSet::Load("en_gp");
  // Declared outside the tool loop, so a product id must be unique across the three tools and both
  // id columns.
  std::set<std::string> products;
  for (const char* tool : {"Tips", "Undo", "Remap"}) {
    std::set<int> places;
    for (const auto& [key, row] : ToolShopTemplate::Dic()) {
      if (row->ToolType != tool) continue;
      EXPECT_NE(key.find(tool), std::string::npos) << key;
      places.insert(row->SortOrder);
      // The tool name becomes a std::string because comparing two char pointers would compare
      // addresses, not text.
      int granted = std::string(tool) == "Tips"   ? row->TipsCount
                    : std::string(tool) == "Undo" ? row->UndoCount
                                                  : row->RemapCount;
      EXPECT_GT(granted, 0) << key;
      EXPECT_NE(row->Des, nullptr) << key;
      EXPECT_TRUE(products.insert(row->EN_GP_ProductId).second) << key;
      EXPECT_TRUE(products.insert(row->EN_iOS_ProductId).second) << key;
    }
    EXPECT_EQ(places, (std::set<int>{1, 2, 3})) << tool;
  }

  auto& wheel = TurnTableTemplate::Dic();
  // With exactly six rows, the two sets of 1 to 6 checked below prove that each position and each
  // round occurs once.
  ASSERT_EQ(wheel.size(), 6u);
  std::set<int> positions, rounds;
  int top = 0;
  for (const auto& [key, row] : wheel) {
    positions.insert(row->PosId);
    rounds.insert(row->PrizeRound);
    top += row->IsTopPrize;
    EXPECT_NE(row->RewardType, RewardType::None) << key;
    EXPECT_GT(row->RewardCount, 0) << key;
    if (row->RewardType == RewardType::heart) {
      // Heart rewards come in multiples of 60: 120 passes and 90 fails.
      EXPECT_EQ(row->RewardCount % 60, 0) << key;
    }
  }
  EXPECT_EQ(positions, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(rounds, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(top, 1);

  auto sale = DiscountShopTemplate::Tem("SaleStore");
  ASSERT_NE(sale, nullptr);
  // Both bounds are strict, so 0 and 1 fail. OpenLv must also be above 1, while an UnlimitLifeTime
  // of 0 passes because 0 % 60 is 0.
  EXPECT_GT(sale->Dicount, 0.0f);
  EXPECT_LT(sale->Dicount, 1.0f);
  EXPECT_GT(sale->OpenLv, 1);
  EXPECT_EQ(sale->UnlimitLifeTime % 60, 0);
}

}  // namespace
