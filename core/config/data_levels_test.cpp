// Checks of the level table and the level files against the limits the
// puzzle relies on: a file for every stage, goals within the kind count,
// tiles in threes, no more non-empty layers than the scene has containers.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/config/config_test_support.h"
#include "core/config/level_template.h"
#include "core/config/orchid_template.h"
#include "core/config/string_template.h"
#include "host/text_resource.h"

namespace {

namespace fs = std::filesystem;

// Layer containers of the puzzle scene.
constexpr int kLayerContainers = 8;
// Accepted as a cell kind and as a goal kind although it lies outside the range from 1 to the
// orchids' kind count.
constexpr int kSpecialKind = 99;

// Position and kind of one tile. The checks below want x and y from 1 to the file's size, and t is
// 0 where the kind is dealt at play.
struct LevelCell {
  int x = 0, y = 0, t = 0;
};
struct LevelLayer {
  int offset_x = 0, offset_y = 0;
  std::vector<LevelCell> cells;
};
// Holds just what the tests use; the other fields of the record are checked for their type and
// then dropped.
struct LevelFile {
  int size = 0;
  int scale_rect = 0;
  std::vector<LevelLayer> layers;  // file order, empty ones included

  int Tiles() const {
    int n = 0;
    for (const auto& l : layers) n += static_cast<int>(l.cells.size());
    return n;
  }
  // Each comparison adds 0 or 1, so layers with 3, 0 and 6 cells count as 2. Only this number is
  // held against the scene's containers.
  int KeptLayers() const {
    int n = 0;
    for (const auto& l : layers) n += !l.cells.empty();
    return n;
  }
};

// The key is tested first because indexing a const JSON object with a missing key is not allowed.
// A value that is no object has no keys and gives false, and 3.0 is not an integer here.
bool IsInt(const nlohmann::ordered_json& j, const char* key) {
  return j.contains(key) && j[key].is_number_integer();
}

// Reads a level file resource against the record the puzzle reads; error says why not.
std::optional<LevelFile> ReadLevelFile(const std::string& resource, std::string& error) {
  auto text = host::TryLoadText(resource);
  if (!text) {
    error = "no resource " + resource;
    return std::nullopt;
  }
  // With exceptions switched off, bad JSON comes back as a discarded value, so it can be reported
  // through error like other failures.
  auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = resource + " is not a JSON object";
    return std::nullopt;
  }
  // The ordered JSON type keeps the keys as the file lists them, so this comparison demands the
  // same order as well as the same names, with none extra.
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected{"TotalLayer", "TotalTypeNumber", "ScaleRect", "Size", "X",
                                          "Y",          "LayerInfoList",   "Type"};
  if (keys != expected) {
    error = resource + ": keys differ from the level record";
    return std::nullopt;
  }
  // The keys are known to be present by now, so X, Y and LayerInfoList can be indexed directly. X
  // and Y may be fractions; the other numbers must be integers.
  if (!IsInt(j, "TotalLayer") || !IsInt(j, "TotalTypeNumber") || !IsInt(j, "ScaleRect") ||
      !IsInt(j, "Size") || !j["X"].is_number() || !j["Y"].is_number() || !IsInt(j, "Type") ||
      !j["LayerInfoList"].is_array()) {
    error = resource + ": a field has the wrong type";
    return std::nullopt;
  }
  LevelFile file;
  file.size = j["Size"];
  file.scale_rect = j["ScaleRect"];
  for (const auto& l : j["LayerInfoList"]) {
    if (!IsInt(l, "offsetX") || !IsInt(l, "offsetY") || !IsInt(l, "LayerX") ||
        !IsInt(l, "LayerY") || !l.contains("IconDataList") || !l["IconDataList"].is_array()) {
      error = resource + ": a layer has a missing or mistyped field";
      return std::nullopt;
    }
    // Both values are only checked and not stored, since no test uses them.
    int lx = l["LayerX"], ly = l["LayerY"];
    if ((lx != 0 && lx != 1) || (ly != 0 && ly != 1)) {
      error = resource + ": LayerX and LayerY are 0 or 1";
      return std::nullopt;
    }
    LevelLayer layer{l["offsetX"], l["offsetY"], {}};
    for (const auto& c : l["IconDataList"]) {
      // Only types are checked here. Whether a cell lies on the board or is listed twice is left
      // to the tests, which can name the level.
      if (!IsInt(c, "Id") || !IsInt(c, "X") || !IsInt(c, "Y") || !IsInt(c, "T")) {
        error = resource + ": a cell has a missing or mistyped field";
        return std::nullopt;
      }
      layer.cells.push_back({c["X"], c["Y"], c["T"]});
    }
    // Empty layers are stored too, so that layers.size() can be compared with KeptLayers to find
    // them.
    file.layers.push_back(std::move(layer));
  }
  return file;
}

// A part that is no number still takes a place in the result, so positions keep matching other
// lists. Each call sets ok anew, so callers must look at it before the next call.
std::vector<int> Ints(const std::string& text, const std::string& sep, bool& ok) {
  std::vector<int> out;
  ok = true;
  for (const auto& part : SplitText(text, sep)) {
    int v = 0;
    if (!ConfigCells::TryReadInt(part, v)) ok = false;
    out.push_back(v);
  }
  return out;
}

// Taking the smallest count over all orchids makes the limit hold whichever orchid a level is
// played with. With no orchid rows the huge start value would come back and limit nothing.
int SmallestTileTypeCount() {
  int smallest = 1 << 30;
  for (const auto& [key, o] : OrchidTemplate::Dic())
    smallest = std::min(smallest, o->TileTypeCount);
  return smallest;
}

class DataLevelsTest : public ::testing::Test {
 protected:
  // Loads the game's real data rather than minimal tables, for one app tag and in English.
  void SetUp() override { ConfigDataSet::Load("en_gp"); }

  // Every stage file of a row, loaded; failures are reported.
  std::vector<LevelFile> Stages(const LevelTemplate& row) {
    // A file that fails is reported and left out, so the result can be shorter than the list of
    // names and its positions can shift. Checks that need the intended number of stages count the
    // names instead.
    std::vector<LevelFile> stages;
    for (const auto& name : SplitText(row.LevelName, ",")) {
      std::string error;
      auto file = ReadLevelFile(name, error);
      if (!file) {
        ADD_FAILURE() << "level " << row.key << ": " << error;
        continue;
      }
      stages.push_back(std::move(*file));
    }
    return stages;
  }

  host::Engine engine_;  // the run the tables belong to
};

TEST_F(DataLevelsTest, EveryStageFileLoadsAndFitsTheBoard) {
  // Collects the names used by all rows, for the search for unused files after the loop.
  std::set<std::string> referenced;
  for (const auto& [key, row] : LevelTemplate::Dic()) {
    SCOPED_TRACE("level " + key);
    auto names = SplitText(row->LevelName, ",");
    ASSERT_TRUE(names.size() == 1 || names.size() == 2) << row->LevelName;
    // The series flag must agree with the names in both directions: two files with the flag set,
    // one file without it.
    EXPECT_EQ(row->IsSeriesLv, names.size() == 2);
    for (const auto& n : names) referenced.insert(n);
    for (const LevelFile& file : Stages(*row)) {
      EXPECT_GT(file.scale_rect, 0);
      ASSERT_GT(file.size, 0);
      EXPECT_GE(file.KeptLayers(), 1);
      EXPECT_LE(file.KeptLayers(), kLayerContainers);
      EXPECT_GE(file.Tiles(), 30);
      EXPECT_LE(file.Tiles(), 300);
      // Tiles are cleared in threes, so any other total would leave some that can't be matched.
      EXPECT_EQ(file.Tiles() % 3, 0);
      for (const auto& layer : file.layers) {
        // The set starts empty for each layer: a position may come back in another layer but not
        // twice in the same one.
        std::set<std::pair<int, int>> cells;
        for (const auto& c : layer.cells) {
          EXPECT_TRUE(c.x >= 1 && c.x <= file.size && c.y >= 1 && c.y <= file.size)
              << c.x << "," << c.y;
          EXPECT_TRUE(cells.insert({c.x, c.y}).second)
              << "cell listed twice: " << c.x << "," << c.y;
        }
      }
    }
  }
  // No level file is left without a row.
  for (const auto& entry : fs::directory_iterator(ConfigDataSet::AssetsFolder() / "Levels")) {
    // The stem drops folder and extension, and the prefix restores the form used in LevelName, so
    // a file "a.json" is looked up as "Levels/a".
    std::string name = "Levels/" + entry.path().stem().string();
    EXPECT_TRUE(referenced.count(name)) << name << " is named by no level";
  }
}

TEST_F(DataLevelsTest, GoalsAndDealingStayWithinTheLimitsOfThePuzzle) {
  const int kinds = SmallestTileTypeCount();
  for (const auto& [key, row] : LevelTemplate::Dic()) {
    SCOPED_TRACE("level " + key);
    auto stages = Stages(*row);
    const int stage_count = static_cast<int>(SplitText(row->LevelName, ",").size());
    // An enumeration cell may hold any number, so an unnamed value has to be ruled out here. None
    // and Quantity do have names and need checks of their own.
    EXPECT_NE(EnumName(row->LevelType), "");
    EXPECT_NE(row->LevelType, EnumTileType::None);
    EXPECT_NE(row->LevelType, EnumTileType::Quantity);
    EXPECT_GE(row->LevelTileNumber, 1);
    EXPECT_LE(row->LevelTileNumber, kinds);
    bool ok = true;

    if (!row->MapMoveYOffset.empty()) {
      auto offsets = Ints(row->MapMoveYOffset, ",", ok);
      EXPECT_TRUE(ok) << row->MapMoveYOffset;
      EXPECT_EQ(static_cast<int>(offsets.size()), stage_count) << row->MapMoveYOffset;
    }
    // Stages are joined by "_" and the numbers within a stage by ",". For two stages "_3,5" is
    // valid: the first has no entry, the second has 3 and 5.
    if (!row->MaskIcon.empty()) {
      auto entries = SplitText(row->MaskIcon, "_");
      EXPECT_EQ(static_cast<int>(entries.size()), stage_count) << row->MaskIcon;
      for (const auto& e : entries) {
        if (e.empty()) continue;
        for (int n : Ints(e, ",", ok)) EXPECT_GE(n, 0);
        EXPECT_TRUE(ok) << row->MaskIcon;
      }
    }
    if (!row->Reward.empty()) {
      for (const auto& entry : SplitText(row->Reward, ",")) {
        auto parts = Ints(entry, "_", ok);
        // An entry such as "1_50" holds a type, 1 or 2, and an amount above 0. The size is tested
        // before the parts are indexed.
        EXPECT_TRUE(ok && parts.size() == 2 && (parts[0] == 1 || parts[0] == 2) && parts[1] > 0)
            << row->Reward;
      }
    }

    for (const auto& file : stages) {
      for (const auto& layer : file.layers) {
        for (const auto& c : layer.cells) {
          // A level with appointed kinds must name a valid kind on every tile; any other level
          // must leave all of them at 0.
          if (row->IsLvAppoint) {
            EXPECT_TRUE((c.t >= 1 && c.t <= kinds) || c.t == kSpecialKind) << c.t;
          } else {
            EXPECT_EQ(c.t, 0) << "a dealt level fixes a kind";
          }
        }
      }
      if (row->IsLvAppoint) {
        // Counted per stage, because a total that divides by 3 isn't enough: 4 tiles of one kind
        // and 5 of another make 9, yet neither can be cleared completely.
        std::map<int, int> per_kind;
        for (const auto& layer : file.layers) {
          for (const auto& c : layer.cells) ++per_kind[c.t];
        }
        for (auto [kind, count] : per_kind) EXPECT_EQ(count % 3, 0) << "kind " << kind;
      }
    }

    if (row->TaskType == EnumTaskType::EliminateCount) {
      auto match = Ints(row->MatchCount, ",", ok);
      ASSERT_TRUE(ok) << row->MatchCount;
      // One count belongs to each stage. This must hold before the loop, which uses the same index
      // for both lists.
      ASSERT_EQ(match.size(), stages.size()) << row->MatchCount;
      for (size_t s = 0; s < stages.size(); ++s) {
        EXPECT_EQ(match[s] % 3, 0) << row->MatchCount;
        EXPECT_GE(match[s], 3);
        EXPECT_LE(match[s], stages[s].Tiles());
      }
      EXPECT_FALSE(row->IsSpecialLevel) << "a special level's hits follow goal kinds";
    } else {
      ASSERT_EQ(row->TaskType, EnumTaskType::EliminateTypeAndCount);
      // A fixed-kind level deals no goal kinds, and an empty goal counts as met.
      EXPECT_FALSE(row->IsLvAppoint);
      auto targets = SplitText(row->TargetTileList, "_");
      auto counts = Ints(row->CountList, "_", ok);
      // Checked right away, because the next Ints call overwrites ok.
      ASSERT_TRUE(ok) << row->CountList;
      auto creates = Ints(row->CountCreateList, "_", ok);
      ASSERT_TRUE(ok) << row->CountCreateList;
      const int goals = static_cast<int>(targets.size());
      ASSERT_GE(goals, 1);
      ASSERT_EQ(counts.size(), targets.size());
      ASSERT_EQ(creates.size(), targets.size());
      EXPECT_LE(goals, row->LevelTileNumber);
      std::set<int> fixed_goals;
      // Counts the goals that use up one of the ordinary kinds: fixed ones and random ones (0),
      // but not the special kind.
      int drawn_or_plain = 0;
      for (const auto& t : targets) {
        int kind = -1;
        ASSERT_TRUE(ConfigCells::TryReadInt(t, kind)) << t;
        EXPECT_TRUE(kind == 0 || kind == kSpecialKind || (kind >= 1 && kind <= kinds)) << t;
        // A 0 may come several times, since it stands for a kind drawn later; a fixed kind may
        // appear only once.
        if (kind != 0) {
          EXPECT_TRUE(fixed_goals.insert(kind).second) << "goal kind twice: " << t;
        }
        if (kind != kSpecialKind) ++drawn_or_plain;
      }
      // Random goals and the extra kinds are drawn from the kinds not yet used.
      EXPECT_LE(row->LevelTileNumber - goals, kinds - drawn_or_plain);
      int created = 0;
      for (int i = 0; i < goals; ++i) {
        EXPECT_GT(counts[i], 0);
        EXPECT_EQ(counts[i] % 3, 0) << row->CountList;
        EXPECT_EQ(creates[i] % 3, 0) << row->CountCreateList;
        // Fewer tiles created than the goal asks for would make the level impossible to win.
        EXPECT_LE(counts[i], creates[i]) << "goal " << i << " cannot be reached";
        created += creates[i];
      }
      // The same goal tiles are set against every stage. With 60 tiles and creates of "9_12", 21
      // are goal tiles and the other 39 need at least one more kind, so LevelTileNumber must
      // exceed the number of goals.
      for (const auto& file : stages) {
        int rest = file.Tiles() - created;
        EXPECT_GE(rest, 0) << "more goal tiles than tiles";
        EXPECT_EQ(rest % 3, 0);
        if (rest >= 3) {
          EXPECT_GT(row->LevelTileNumber, goals) << "no kinds left for the rest";
        }
      }
    }

    if (row->IsSpecialLevel) {
      EXPECT_FALSE(row->SpinePath.empty());
      EXPECT_FALSE(row->NormalHItPath.empty());
      EXPECT_FALSE(row->SpecialLvHitPath.empty());
      EXPECT_FALSE(row->SpecialLvEndIcon.empty());
      EXPECT_NE(row->SpecialLvBeginKey, nullptr);
      EXPECT_NE(row->NormalHItSound, nullptr);
      EXPECT_NE(row->SpecialLvHitSound, nullptr);
      EXPECT_GT(row->UIBoomAppearTime, 0.0f);
      // Entries are joined by "|" and have four parts: a percentage from 0 to 100, a text that
      // must not be empty, a key of the string table and a delay above 0.
      auto entries = SplitText(row->SpecialLvHitEffectInfo, "|");
      EXPECT_GE(entries.size(), 1u);
      for (const auto& entry : entries) {
        auto parts = SplitText(entry, ",");
        ASSERT_EQ(parts.size(), 4u) << entry;
        float percent = -1, delay = -1;
        EXPECT_TRUE(ConfigCells::TryReadFloat(parts[0], percent) && percent >= 0 && percent <= 100)
            << entry;
        EXPECT_FALSE(parts[1].empty()) << entry;
        EXPECT_NE(StringTemplate::Tem(parts[2]), nullptr) << entry;
        EXPECT_TRUE(ConfigCells::TryReadFloat(parts[3], delay) && delay > 0) << entry;
      }
    }
  }
}

TEST_F(DataLevelsTest, EveryLevelReachedByPlayHasARow) {
  std::string level = "1";
  std::set<std::string> seen;
  // The walk follows JumpLevel where it is set and otherwise adds 1 to the key. As every step
  // needs a row, a table with fewer rows than steps must jump back somewhere.
  for (int step = 0; step < 500; ++step) {
    auto row = LevelTemplate::Tem(level);
    ASSERT_NE(row, nullptr) << "level " << level << " is reached but has no row";
    seen.insert(level);
    if (!row->JumpLevel.empty()) {
      int next = 0;
      ASSERT_TRUE(ConfigCells::TryReadInt(row->JumpLevel, next)) << row->JumpLevel;
      // Going through an int gives the plain form of the number, which is how the keys are
      // written.
      level = std::to_string(next);
    } else {
      level = std::to_string(std::stoi(row->key) + 1);
    }
  }
  // At most 500 levels can be seen in 500 steps, so a larger level set needs a higher step limit
  // as well.
  for (const auto& [key, row] : LevelTemplate::Dic()) {
    EXPECT_TRUE(seen.count(key)) << "level " << key << " is never reached";
  }
}

TEST_F(DataLevelsTest, TheLevelSetUsesEveryGoalKindAndColumnAndGetsHarder) {
  // Counts how many levels, goals or stages use each feature. Missing entries start at 0, and a
  // true condition adds 1.
  std::map<std::string, int> uses;
  for (const auto& [key, row] : LevelTemplate::Dic()) {
    auto stages = Stages(*row);
    uses["fixed kinds"] += row->IsLvAppoint;
    uses["two stages"] += row->IsSeriesLv;
    uses["special"] += row->IsSpecialLevel;
    uses["question tiles"] += !row->MaskIcon.empty();
    uses["board offset"] += !row->MapMoveYOffset.empty();
    uses["jump"] += !row->JumpLevel.empty();
    uses["triple count"] += row->TaskType == EnumTaskType::EliminateCount;
    if (row->TaskType == EnumTaskType::EliminateTypeAndCount) {
      uses["typed goals"]++;
      for (const auto& t : SplitText(row->TargetTileList, "_")) {
        uses["random goal"] += t == "0";
        uses["special kind goal"] += t == "99";
      }
      // The lists are compared as text; the limits test has already demanded that no count exceeds
      // its created number, so a difference means a goal below what is dealt.
      uses["goal below dealt"] += row->CountList != row->CountCreateList;
    } else if (!stages.empty()) {
      uses["count below tiles"] +=
          ConfigCells::ReadInt(SplitText(row->MatchCount, ",")[0]) < stages[0].Tiles();
    }
    for (const auto& f : stages) {
      uses["empty layer"] += f.KeptLayers() < static_cast<int>(f.layers.size());
      bool offset = false;
      for (const auto& l : f.layers) offset |= l.offset_x != 0 || l.offset_y != 0;
      uses["layer offsets"] += offset;
    }
  }
  for (const char* use :
       {"fixed kinds", "two stages", "special", "question tiles", "board offset", "jump",
        "triple count", "typed goals", "random goal", "special kind goal", "goal below dealt",
        "count below tiles", "empty layer", "layer offsets"}) {
    // A name that is spelt differently here and above would read as 0 and fail, so both places
    // must change together.
    EXPECT_GT(uses[use], 0) << "no level uses " << use;
  }

  // Levels 1 to 40 in blocks of ten: more tiles, layers and kinds in every block.
  double tiles[4] = {}, layers[4] = {}, kinds[4] = {};
  for (int n = 1; n <= 40; ++n) {
    auto row = LevelTemplate::Tem(n);
    ASSERT_NE(row, nullptr) << n;
    auto stages = Stages(*row);
    // Must stop the test when nothing loaded, because back() and stages[0] below need an element.
    ASSERT_FALSE(stages.empty());
    // Levels 1 to 10 give block 0, 11 to 20 block 1, and level 40 gives (40 - 1) / 10 = 3, the
    // last index of the arrays.
    int block = (n - 1) / 10;
    // For a level of two stages the last one stands for its difficulty.
    tiles[block] += stages.back().Tiles();
    layers[block] += stages.back().KeptLayers();
    kinds[block] += row->LevelTileNumber;
    if (n == 1) {
      EXPECT_EQ(stages[0].Tiles(), 30);
      EXPECT_EQ(stages[0].KeptLayers(), 1);
    }
    if (n == 40) {
      EXPECT_EQ(stages[0].Tiles(), 300);
      EXPECT_EQ(stages[0].KeptLayers(), kLayerContainers);
    }
  }
  // Each block sums ten levels, so the sums compare like averages. A single level may be easier
  // than the one before it, as long as its block as a whole grows.
  for (int b = 1; b < 4; ++b) {
    EXPECT_GT(tiles[b], tiles[b - 1]) << b;
    EXPECT_GT(layers[b], layers[b - 1]) << b;
    EXPECT_GT(kinds[b], kinds[b - 1]) << b;
  }
}

}  // namespace
