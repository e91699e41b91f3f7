/*
 * Hands table texts straight to the config tables and checks the rows, errors and log lines that
 * come back. SetSerializeCsv stores a text, and the parse runs at the next Tem, Lis or Dic, so
 * each case sets its text first and then reads. In these texts "%^%" parts cells, "%-%" with a
 * newline parts records, and cell 0 is the row's key. The fixture gives each test its own engine
 * with loaded minimal tables, while the enumeration checks at the end need neither.
 */
#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/config/difference_template.h"
#include "core/config/discount_shop_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/enum_decorate_type.h"
#include "core/config/enum_dress_up_type.h"
#include "core/config/enum_talk_action.h"
#include "core/config/enum_task_type.h"
#include "core/config/enum_tile_type.h"
#include "core/config/npc_template.h"
#include "core/config/orchid_template.h"
#include "core/config/reward_type.h"
#include "core/config/sound_template.h"
#include "core/config/string_template.h"
#include "core/config/turn_table_template.h"
#include "host/log.h"

namespace {

class ConfigTableTest : public ::testing::Test {
 protected:
  // The engine is a fixture member and so exists before SetUp, which Reset needs to reach the
  // tables. The files must be written before Reset, or the loader would find no texts to hand out.
  void SetUp() override {
    folder_.WriteMinimalTables();
    ConfigManager::Reset("");
  }
  host::Engine engine_;  // the run the tables belong to
  ConfigAssetsFolder folder_;
};

TEST_F(ConfigTableTest, RecordsAndCellsAreCutAtEverySeparatorAndKeptAsTheyStand) {
  // Record 3 splits into "@3", "" and "extra": the text column takes the empty cell 1, and cell 2
  // has no column. Blanks and single line breaks inside a cell are kept.
  StringTemplate::SetSerializeCsv("@1%^% spaced %-%\n@2%^%two\nlines%-%\n@3%^%%^%extra");
  ASSERT_EQ(StringTemplate::Dic().size(), 3u);
  EXPECT_EQ(StringTemplate::Tem("@1")->text, " spaced ");
  EXPECT_EQ(StringTemplate::Tem("@2")->text, "two\nlines");
  EXPECT_EQ(StringTemplate::Tem("@3")->text, "");  // cells beyond the last column are ignored

  // Only the full separator ends a record, so the lone newline at the end stays part of the last
  // cell.
  StringTemplate::SetSerializeCsv("@1%^%a%-%\n@2%^%b\n");
  EXPECT_EQ(StringTemplate::Tem("@2")->text, "b\n");

  // Carriage returns break the separator: the whole text is one record.
  StringTemplate::SetSerializeCsv("@1%^%a%-%\r\n@2%^%b");
  ASSERT_EQ(StringTemplate::Dic().size(), 1u);
  // Cut at "%^%" alone, the text gives "@1", "a%-%\r\n@2" and "b". The second cell swallows the
  // broken separator, and the third lies beyond the last column.
  EXPECT_EQ(StringTemplate::Tem("@1")->text, "a%-%\r\n@2");
  EXPECT_EQ(StringTemplate::Tem("@2"), nullptr);
}

TEST_F(ConfigTableTest, ShortRecordsFailNamingTableRecordKeyAndColumn) {
  struct Case {
    std::string text;
    int record;
    std::string key;
  };
  // Empty pieces count as records. After a final separator comes a record 2 with an empty key and
  // no cell 1, and an empty text is such a record 1. In the last case the key "@2" is there but
  // its text cell is not.
  for (const Case& c : {Case{"@1%^%a%-%\n", 2, ""},  // separator after the last record
                        Case{"", 1, ""},             // empty text
                        Case{"@1%^%a%-%\n@2", 2, "@2"}}) {
    StringTemplate::SetSerializeCsv(c.text);
    try {
      // Row "@1" is sound in two of the cases, yet the lookup throws, because the whole table is
      // parsed before a key is looked up.
      StringTemplate::Tem("@1");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ConfigError& e) {
      EXPECT_EQ(e.kind(), ConfigError::Kind::ShortRow);
      EXPECT_EQ(e.table(), "StringTemplate");
      EXPECT_EQ(e.record(), c.record);
      EXPECT_EQ(e.key(), c.key);
      EXPECT_EQ(e.column(), "text");
      EXPECT_NE(std::string(e.what()).find("StringTemplate"), std::string::npos);
    }
  }

  // Cells count from 0: key, path, Delay, volume, IsLoop. The second record ends after cell 2, so
  // the first column it lacks is volume, cell 3.
  SoundTemplate::SetSerializeCsv("1001%^%Sounds/a%^%0%^%1%^%True%-%\n1002%^%Sounds/b%^%0");
  try {
    SoundTemplate::Dic();
    ADD_FAILURE() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_EQ(e.record(), 2);
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.key(), "1002");
    EXPECT_EQ(e.cell(), 3);
    EXPECT_EQ(e.column(), "volume");
    EXPECT_NE(std::string(e.what()).find("1002"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("volume"), std::string::npos);
  }
  // The rows before the bad record stay, and the table counts as parsed.
  EXPECT_NE(SoundTemplate::Tem("1001"), nullptr);
  // The error is reported once only: this second Dic call returns the one good row instead of
  // throwing again.
  EXPECT_EQ(SoundTemplate::Dic().size(), 1u);
}

TEST_F(ConfigTableTest, RepeatedKeyFailsAndKeepsTheRowsBefore) {
  StringTemplate::SetSerializeCsv("a%^%1%-%\nb%^%2%-%\na%^%3%-%\nc%^%4");
  try {
    StringTemplate::Dic();
    ADD_FAILURE() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_EQ(e.kind(), ConfigError::Kind::DuplicateKey);
    EXPECT_EQ(e.record(), 3);
    EXPECT_EQ(e.key(), "a");
    // The error's record is the repeat, 3, while the message also names record 1, where the key
    // first stood.
    EXPECT_NE(std::string(e.what()).find("record 1"), std::string::npos);
  }
  EXPECT_EQ(StringTemplate::Tem("a")->text, "1");
  EXPECT_EQ(StringTemplate::Tem("b")->text, "2");
  // Parsing stops at the failing record, so the well-formed record 4 is not read.
  EXPECT_EQ(StringTemplate::Tem("c"), nullptr);
}

TEST_F(ConfigTableTest, ASaleDiscountFactorOutsideZeroToOneFailsNamingItsRow) {
  // The factor is cell 3, after key, "ios" and "gp"; the cells behind it are valid, so a failure
  // can only come from the factor.
  auto record = [](const char* key, const char* factor) {
    return std::string(key) + "%^%ios%^%gp%^%" + factor + "%^%1%^%1%^%1%^%0%^%300%^%7200%^%8";
  };
  // Zero is outside the range. Empty and non-number cells fail here too, unlike the plain float
  // cells tested below, which read as 0.
  for (const char* factor : {"0", "-0.3", "1.5", "", "word"}) {
    SCOPED_TRACE(factor);
    DiscountShopTemplate::SetSerializeCsv(record("First", "0.5") + "%-%\n" +
                                          record("SaleStore", factor));
    try {
      DiscountShopTemplate::Dic();
      ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
      EXPECT_EQ(e.kind(), ConfigError::Kind::BadCell);
      EXPECT_EQ(e.table(), "DiscountShopTemplate");
      EXPECT_EQ(e.record(), 2);
      EXPECT_EQ(e.key(), "SaleStore");
      EXPECT_EQ(e.cell(), 3);
      EXPECT_EQ(e.column(), "Dicount");
      EXPECT_NE(std::string(e.what()).find("key \"SaleStore\") column Dicount (cell 3) holds \"" +
                                           std::string(factor) + "\""),
                std::string::npos)
          << e.what();
    }
    EXPECT_NE(DiscountShopTemplate::Tem("First"), nullptr);  // the rows before stay
  }
  // The upper bound belongs to the range, so a factor of exactly 1 parses: the range is (0, 1].
  for (const char* factor : {"1", "0.3", "0.01"}) {
    DiscountShopTemplate::SetSerializeCsv(record("SaleStore", factor));
    EXPECT_NO_THROW(DiscountShopTemplate::Dic()) << factor;
  }
}

TEST_F(ConfigTableTest, IntFloatBoolAndEnumerationCellsAndTheirFailureValues) {
  struct IntCase {
    const char* cell;
    int value;
  };
  // Blanks around a number and one sign are accepted. Everything else gives 0: "3.5" is not cut to
  // 3, and 99999999999 is too large for an int.
  for (IntCase c : {IntCase{"12", 12},
                    {" -7 ", -7},
                    {"+5", 5},
                    {"3.5", 0},
                    {"abc", 0},
                    {"", 0},
                    {"99999999999", 0},
                    {"1 2", 0},
                    {"+-3", 0}}) {
    // The trailing separators supply empty cells for the remaining columns; without them the
    // record would fail as too short before the number could be checked.
    OrchidTemplate::SetSerializeCsv(std::string("o%^%") + c.cell +
                                    "%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%");
    EXPECT_EQ(OrchidTemplate::Tem("o")->OriginGoldNum, c.value) << "'" << c.cell << "'";
  }

  struct FloatCase {
    const char* cell;
    float value;
  };
  // The decimal sign is a point whatever the language, so "1,5" reads as 0, and so does "nan",
  // which keeps it out of later arithmetic.
  for (FloatCase c : {FloatCase{"0.5", 0.5f},
                      {" 2 ", 2.0f},
                      {"-1.25", -1.25f},
                      {"x", 0.0f},
                      {"", 0.0f},
                      {"1,5", 0.0f},
                      {"nan", 0.0f}}) {
    SoundTemplate::SetSerializeCsv(std::string("k%^%p%^%") + c.cell + "%^%1%^%False");
    EXPECT_FLOAT_EQ(SoundTemplate::Tem("k")->Delay, c.value) << "'" << c.cell << "'";
  }

  struct BoolCase {
    const char* cell;
    bool value;
  };
  // Only the word "true" counts, in any letter case and with blanks around it. "1" and "yes" are
  // false and raise no error.
  for (BoolCase c : {BoolCase{"true", true},
                     {" TRUE ", true},
                     {"tRuE", true},
                     {"False", false},
                     {"1", false},
                     {"yes", false},
                     {"", false}}) {
    SoundTemplate::SetSerializeCsv(std::string("k%^%p%^%0%^%1%^%") + c.cell);
    EXPECT_EQ(SoundTemplate::Tem("k")->IsLoop, c.value) << "'" << c.cell << "'";
  }

  struct EnumCase {
    const char* cell;
    int value;
  };
  // Names must match exactly, with case and without blanks; a number is taken as it is, even 7,
  // which lies past the last named value 5. Failures give -1, which is also the value of None, so
  // a reader can't tell the two apart.
  for (EnumCase c : {EnumCase{"heart", 1},
                     {"money", 2},
                     {"2", 2},
                     {"7", 7},
                     {"Heart", -1},
                     {"", -1},
                     {" heart", -1},
                     {"+3", 3},
                     {" 3", -1},
                     {"+-3", -1},
                     {"None", -1},
                     {"x1", -1}}) {
    TurnTableTemplate::SetSerializeCsv(std::string("t%^%icon%^%10%^%") + c.cell +
                                       "%^%1%^%2%^%true");
    auto row = TurnTableTemplate::Tem("t");
    EXPECT_EQ(static_cast<int>(row->RewardType), c.value) << "'" << c.cell << "'";
    // The neighbouring cells still land in their own columns when the enumeration cell fails.
    EXPECT_EQ(row->RewardCount, 10);
    EXPECT_TRUE(row->IsTopPrize);
  }
}

TEST_F(ConfigTableTest, ANumberCellHoldingAWordIsLoggedWithItsPlace) {
  struct Case {
    const char* cell;
    bool logged;
  };
  // An empty or blank cell also reads as 0 but is not logged, since tables leave unused number
  // cells empty.
  for (Case c : {Case{"abc", true}, Case{"3.5", true}, Case{"99999999999", true}, Case{"12", false},
                 Case{"", false}, Case{"  ", false}}) {
    OrchidTemplate::SetSerializeCsv(std::string("o%^%") + c.cell +
                                    "%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%");
    // The capture starts before Tem, because the parse that Tem sets off is what writes the line.
    host::LogCapture log;
    OrchidTemplate::Tem("o");
    EXPECT_EQ(log.Contains("OrchidTemplate: record 1 (line 1, key \"o\") column OriginGoldNum "
                           "(cell 1) holds \"" +
                           std::string(c.cell) + "\", not a number; it reads as 0"),
              c.logged)
        << "'" << c.cell << "'";
  }
  // Float cells are reported in the same form, here for Delay in cell 2.
  SoundTemplate::SetSerializeCsv("k%^%p%^%soon%^%1%^%False");
  host::LogCapture log;
  SoundTemplate::Tem("k");
  EXPECT_TRUE(log.Contains("column Delay (cell 2) holds \"soon\""));
}

TEST_F(ConfigTableTest, ReferenceListsKeepPositionsAndMarkMissingKeys) {
  DressUpTemplate::SetSerializeCsv(
      "D1%^%Hair%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%-%\n"
      "D2%^%Eye%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%");
  // The lists cover an empty part in the middle (P1), an unknown key (P2), an empty cell (P3), a
  // blank before a key (P4) and an empty first part (P5).
  NpcTemplate::SetSerializeCsv(
      "P1%^%D1,,D2%-%\nP2%^%Missing%-%\nP3%^%%-%\nP4%^%D2, D1%-%\nP5%^%,D1");

  auto p1 = NpcTemplate::Tem("P1");
  // The empty part between the commas is dropped, so "D1,,D2" gives two entries, not three.
  ASSERT_EQ(p1->NPCWearList.size(), 2u);
  EXPECT_EQ(p1->NPCWearList[0], DressUpTemplate::Tem("D1"));
  EXPECT_EQ(p1->NPCWearList[1], DressUpTemplate::Tem("D2"));
  EXPECT_EQ(p1->NPCWear, DressUpTemplate::Tem("D1"));

  auto p2 = NpcTemplate::Tem("P2");
  ASSERT_EQ(p2->NPCWearList.size(), 1u);
  // An unknown key keeps its place as a null entry, so readers must check entries before using
  // them.
  EXPECT_EQ(p2->NPCWearList[0], nullptr);
  EXPECT_EQ(p2->NPCWear, nullptr);

  auto p3 = NpcTemplate::Tem("P3");
  EXPECT_TRUE(p3->NPCWearList.empty());
  EXPECT_EQ(p3->NPCWear, nullptr);

  auto p4 = NpcTemplate::Tem("P4");  // " D1" keeps its blank and names no row
  ASSERT_EQ(p4->NPCWearList.size(), 2u);
  EXPECT_EQ(p4->NPCWearList[0], DressUpTemplate::Tem("D2"));
  EXPECT_EQ(p4->NPCWearList[1], nullptr);

  // The empty first part is skipped, so the single reference is D1, not null.
  EXPECT_EQ(NpcTemplate::Tem("P5")->NPCWear, DressUpTemplate::Tem("D1"));

  // Entries come in row order, one for each key that named no row. The empty parts of P1 and P5
  // and the empty cell of P3 are not counted.
  const auto& missing = NpcTemplate::MissingReferences();
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].row, "P2");
  EXPECT_EQ(missing[0].column, "NPCWear");
  EXPECT_EQ(missing[0].key, "Missing");
  EXPECT_EQ(missing[1].key, " D1");
}

TEST_F(ConfigTableTest, TemJoinsKeyPartsAndLisMatchesWholeParts) {
  StringTemplate::SetSerializeCsv(
      "1%^%a%-%\n1:2%^%b%-%\n10%^%c%-%\n11%^%d%-%\n2%^%e%-%\n1:2:3%^%f%-%\nnotify:nextday%^%g");

  // Key parts may be numbers or strings and are joined with ":", so Tem(1, 2) looks up "1:2".
  EXPECT_EQ(StringTemplate::Tem(1)->text, "a");
  EXPECT_EQ(StringTemplate::Tem(1, 2)->text, "b");
  EXPECT_EQ(StringTemplate::Tem("1", 2, std::string("3"))->text, "f");
  EXPECT_EQ(StringTemplate::Tem("notify:nextday")->text, "g");
  EXPECT_EQ(StringTemplate::Tem(99), nullptr);
  // The key must match in full; "1:" is not taken as a prefix of "1:2".
  EXPECT_EQ(StringTemplate::Tem("1:"), nullptr);

  // Joining the texts into one string checks both which rows were returned and their order.
  auto texts = [](const std::vector<ConfigRef<StringTemplate>>& rows) {
    std::string out;
    for (const auto& r : rows) out += r->text;
    return out;
  };
  EXPECT_EQ(texts(StringTemplate::Lis()), "abcdefg");
  // The first part must be exactly "1": this takes "1", "1:2" and "1:2:3" but leaves out "10" and
  // "11", which only begin with that digit.
  EXPECT_EQ(texts(StringTemplate::Lis(1)), "abf");
  EXPECT_EQ(texts(StringTemplate::Lis(1, 2)), "bf");
  EXPECT_EQ(texts(StringTemplate::Lis("notify")), "g");
  EXPECT_EQ(texts(StringTemplate::Lis(3)), "");

  // Dic keeps text order.
  std::string keys;
  for (const auto& [key, row] : StringTemplate::Dic()) keys += key + " ";
  EXPECT_EQ(keys, "1 1:2 10 11 2 1:2:3 notify:nextday ");
}

TEST_F(ConfigTableTest, RowsHeldStayValidWhenTheirTableIsParsedAgain) {
  DressUpTemplate::SetSerializeCsv("D1%^%Hair%^%old%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%");
  NpcTemplate::SetSerializeCsv("P1%^%D1");
  auto npc = NpcTemplate::Tem("P1");
  auto held = DressUpTemplate::Tem("D1");

  // The new text replaces the rows of the table at the next read, while held and npc still refer
  // to the first parse.
  DressUpTemplate::SetSerializeCsv("D1%^%Eye%^%new%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%%^%");
  auto fresh = DressUpTemplate::Tem("D1");
  EXPECT_NE(fresh, held);
  EXPECT_EQ(held->DressUpName, "old");
  EXPECT_EQ(held->DressUpType, EnumDressUpType::Hair);
  EXPECT_EQ(fresh->DressUpName, "new");
  // The character row still refers to the row of the parse it saw.
  EXPECT_EQ(npc->NPCWear, held);
  // The NPC table got no new text, so it is not parsed again, and even a fresh lookup leads to the
  // old row. To follow new dress-up rows, it must be parsed again too.
  EXPECT_EQ(NpcTemplate::Tem("P1")->NPCWear, held);
}

TEST_F(ConfigTableTest, ResetHandsOutTheTextsAgainAndTablesParseAnew) {
  folder_.Write("StringTemplate", "@1%^%before");
  ConfigManager::Reset();
  EXPECT_EQ(StringTemplate::Tem("@1")->text, "before");

  // The file changes on disk, but the table keeps its text until the next Reset.
  folder_.Write("StringTemplate", "@1%^%after");
  EXPECT_EQ(StringTemplate::Tem("@1")->text, "before");  // read once per load
  ConfigManager::Reset("vivo");
  EXPECT_EQ(StringTemplate::Tem("@1")->text, "after");
  EXPECT_EQ(ConfigManager::Tag(), "vivo");
}

// Checks that an enumeration names each value from None (-1) to Quantity and that each name leads
// back to its value. With quantity 4 the values run from -1 to 4, which makes 4 + 2 = 6 names.
template <typename E>
void ExpectNamesCoverNoneToQuantity(int quantity) {
  const auto& names = ConfigEnum<E>::kNames;
  ASSERT_EQ(static_cast<int>(names.size()), quantity + 2);
  for (int v = -1; v <= quantity; ++v) {
    auto name = EnumName(static_cast<E>(v));
    ASSERT_FALSE(name.empty()) << v;
    EXPECT_EQ(EnumFromName<E>(name), static_cast<E>(v)) << name;
    // Table cells go through this reader, so it has to agree with EnumFromName on every name.
    EXPECT_EQ(ReadEnumCell<E>(name), static_cast<E>(v)) << name;
  }
}

TEST(ConfigEnumTest, EveryValueHasItsNameAndBackAgain) {
  ExpectNamesCoverNoneToQuantity<EnumTileType>(4);
  ExpectNamesCoverNoneToQuantity<EnumTaskType>(15);
  ExpectNamesCoverNoneToQuantity<RewardType>(5);
  ExpectNamesCoverNoneToQuantity<EnumDressUpType>(15);
  ExpectNamesCoverNoneToQuantity<EnumDecorateType>(26);
  EXPECT_EQ(EnumName(EnumDecorateType::Tpose_s), "Tpose_s");
  EXPECT_EQ(EnumName(EnumTileType::tile_season03_), "tile_season03_");
  // Fixed numbers matter because cells may hold the number instead of the name; inserting a value
  // earlier in the enumeration would shift what such cells mean.
  EXPECT_EQ(static_cast<int>(EnumDecorateType::Trash02), 19);
  EXPECT_EQ(static_cast<int>(EnumDressUpType::Mouth), 11);
  // Talk actions are checked from 1 to 18 only, and 19 must have no name, so adding an action
  // means changing both bounds.
  for (int v = 1; v <= 18; ++v) {
    EXPECT_FALSE(EnumName(static_cast<EnumTalkAction>(v)).empty()) << v;
  }
  EXPECT_EQ(EnumName(EnumTalkAction::HideShowPlayer), "HideShowPlayer");
  EXPECT_TRUE(EnumName(static_cast<EnumTalkAction>(19)).empty());
}

TEST_F(ConfigTableTest, ChannelRowOfAnAppTagFallsBackToTheFirstRow) {
  // An empty text fails as a short record. The Dic call takes that error; ForAppTag then finds a
  // parsed table with no first row to fall back on and throws std::out_of_range instead.
  DifferenceTemplate::SetSerializeCsv("");
  EXPECT_THROW(DifferenceTemplate::Dic(), ConfigError);
  EXPECT_THROW(DifferenceTemplate::ForAppTag("en_gp"), std::out_of_range);

  std::string cells;
  for (int i = 0; i < 20; ++i) cells += "%^%";
  DifferenceTemplate::SetSerializeCsv("first" + cells + "%-%\ncn_vivo" + cells);
  // The app tag is matched without regard to letter case.
  EXPECT_EQ(DifferenceTemplate::ForAppTag("CN_VIVO")->key, "cn_vivo");
  EXPECT_EQ(DifferenceTemplate::ForAppTag("en_ios")->key, "first");
}

}  // namespace
