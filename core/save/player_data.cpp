// The save data's object, currencies, tools, levels, lives and records.
// The story, task, character and room side is in player_data_story.cpp.
#include "core/save/player_data.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "core/config/difference_template.h"
#include "core/config/level_template.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/save_store.h"
#include "framework/utils/running_engine.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/seam.h"

namespace {

using OnMissing = SaveStore::OnMissing;

// Matches part anywhere in an entry, with case, and counts an entry once however often part occurs
// in it.
int CountEntriesContaining(const std::string& text, std::string_view part) {
  int count = 0;
  for (const auto& entry : SaveStore::SplitList(text)) {
    if (entry.find(part) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace

// ---- Object --------------------------------------------------------------

void PlayerData::SetHooks(std::shared_ptr<PlayerDataHooks> hooks) {
  host::Seam<PlayerDataHooks>::Install(std::move(hooks));
}

PlayerDataHooks& PlayerData::GetHooks() {
  // One shared default object stands in while no hooks are installed, so callers never have to
  // test for null.
  static PlayerDataHooks defaults;
  auto* hooks = host::Seam<PlayerDataHooks>::Get();
  return hooks ? *hooks : defaults;
}

PlayerData& PlayerData::Instance() {
  // Throws when no engine runs. The instance belongs to the engine as a service, not to a static
  // here, so each engine gets its own.
  auto& engine = utils_host::RunningEngine("PlayerData");
  if (auto* live = engine.FindService<PlayerData>()) return *live;
  // The instance is reachable while it reads its keys, as any other time.
  auto& made = engine.SetService(std::shared_ptr<PlayerData>(new PlayerData()));
  try {
    made.InitBaseInfo();
  } catch (...) {
    // An instance that failed halfway must not stay registered, or the next call would return it
    // as if it were complete; removed, it is built afresh.
    engine.RemoveService<PlayerData>();
    throw;
  }
  return made;
}

// The results are dropped: the calls matter for what they store or load, such as level 1 for a
// missing "Level" and the character and room lists.
void PlayerData::InitBaseInfo() {
  // Comes first so that the getters below work on values already in range.
  CheckRanges();
  GetLevel();
  GetShowLevel();
  GetRemapToolCount();
  GetTipsToolCount();
  GetUndoToolCount();
  GetStory();
  GetNpcInfo();
  GetRoomInfo();
  GetLevelFailTimes();
  GetShowLevel();
  GetLifeTimeSharp();
  GetTurnTableIndex();
}

// A save edited by hand, or damaged, may hold counts no play can reach: each
// stored value is brought into its range once at load, with a log line.
void PlayerData::CheckRanges() {
  auto bound = [](std::string_view base, int low, int high) {
    // A missing key is left missing, so its getter can still supply the proper default, such as
    // the start stock, instead of the low bound.
    if (!SaveStore::Has(base)) return;
    const int value = SaveStore::GetInt(base, low, OnMissing::Keep);
    const int inRange = std::clamp(value, low, high);
    if (value == inRange) return;
    host::Log::Warning("save value " + SaveStore::Key(base) + " = " + std::to_string(value) +
                       " is outside " + std::to_string(low) + ".." + std::to_string(high) +
                       "; set to " + std::to_string(inRange));
    // Stored "TurnTable" 9 with the range 0..7 becomes 7; a value already in range returned above
    // without a write.
    SaveStore::SetInt(base, inRange);
  };
  for (auto base : {"GoldNumber", "CrystalNumber", "TipsTool", "UndoTool", "RempapTool",
                    "TaskScore", "GetScore"})
    bound(base, 0, std::numeric_limits<int>::max());
  bound("ShowLevel", 1, std::numeric_limits<int>::max());
  // The inner max keeps the upper bound from falling below 0, since std::clamp requires low <=
  // high.
  bound("LifeCount", 0, std::max(Parameters().MaxLifeValue, 0));
  bound("TurnTable", 0, 7);
  // "Level" is a key of LevelTemplate, whose numbers may have gaps, so it is checked by lookup and
  // not against a range.
  if (SaveStore::Has("Level")) {
    const int level = SaveStore::GetInt("Level", 1, OnMissing::Keep);
    if (!LevelTemplate::Tem(std::to_string(level))) {
      // The nearest level below that the table has, else its first.
      std::optional<int> below, first;
      for (const auto& [key, row] : LevelTemplate::Dic()) {
        auto n = SaveStore::ParseInteger(key);
        // Leaves out keys that are not whole numbers from 1 to the largest int, which makes the
        // cast below lossless.
        if (!n || *n < 1 || *n > std::numeric_limits<int>::max()) continue;
        const int k = static_cast<int>(*n);
        if (k <= level && (!below || k > *below)) below = k;
        if (!first || k < *first) first = k;
      }
      // With levels 1, 2 and 5 in the table, a stored 4 becomes 2 and a stored 0 becomes 1.
      // Without a usable key both are empty and the stored level stays.
      if (auto to = below ? below : first) {
        host::Log::Warning("save value " + SaveStore::Key("Level") + " = " + std::to_string(level) +
                           " is no level; set to " + std::to_string(*to));
        SaveStore::SetInt("Level", *to);
      }
    }
  }
}

int PlayerData::ReadCount(std::string_view base, int defaultValue) {
  const int count = SaveStore::GetInt(base, defaultValue, OnMissing::Write);
  if (count >= 0) return count;
  host::Log::Warning("save value " + SaveStore::Key(base) + " = " + std::to_string(count) +
                     " is below 0; set to 0");
  // Written back, so the same bad value is not logged again at the next read.
  SaveStore::SetInt(base, 0);
  return 0;
}

// Tries the hooks' row first, then the main row of the first channel, and last a row of defaults,
// so callers can use the result without a test.
const OrchidTemplate& PlayerData::Parameters() const {
  ConfigRef<OrchidTemplate> row;
  row = GetHooks().Parameters();
  if (!row) {
    // The first channel's, without a list of them all: the lives clock asks often.
    const auto& channels = DifferenceTemplate::Dic();
    if (channels.begin() != channels.end()) {
      const auto& first = channels.begin()->second;
      if (first && first->Main) row = first->Main->OrchidPara;
    }
  }
  if (row) return *row;
  // Static because a reference to it leaves the function.
  static const OrchidTemplate kNone;
  host::Log::Error("save data: no global parameter row; start stocks and lives read as 0");
  return kNone;
}

// The times of the lives code all come from here, so they are compared on one clock; the wall
// clock serves only while no engine exists.
std::int64_t PlayerData::Now() {
  if (auto* engine = host::Engine::Instance()) return engine->clock().Now();
  return host::WallClock().Now();
}

void PlayerData::Track(const std::string& eventName, TrackParams params) const {
  GetHooks().Track(eventName, params);
}

void PlayerData::RefreshCounters(ResCounter counters, float seconds) const {
  GetHooks().RefreshCounters(counters, seconds);
}

// amount is the size of the change, positive for a cost too, and left is the balance after it.
void PlayerData::ReportCoins(const std::string& eventName, bool crystal, int amount,
                             const std::string& path, int left) const {
  std::string abt = GetHooks().AbtValue();
  Track(eventName, {{"ABT", abt},
                    {"coin_type", std::string(crystal ? "drill" : "money")},
                    {"coin_num", amount},
                    {"method", path},
                    {"coin_left", left}});
}

// ---- Currencies ----------------------------------------------------------

int PlayerData::GetGoldNumber() {
  // The start stock is stored at the first read, so a later change of the parameter row does not
  // alter the gold of an existing save.
  return ReadCount("GoldNumber", Parameters().OriginGoldNum);
}

bool PlayerData::IsGoldEnough(int neednumber) {
  return GetGoldNumber() >= neednumber;
}

void PlayerData::AddGold(int addNumber, const std::string& path, bool updateShow) {
  // 0 passes: the balance stays the same, but a non-empty path is still reported.
  if (addNumber < 0) return;
  int gold = SaveStore::SaturatingAdd(GetGoldNumber(), addNumber);
  // Stored before the refresh and the report, so hooks that read the balance back get the new one.
  SaveStore::SetInt("GoldNumber", gold);
  if (updateShow) RefreshCounters(ResCounter::GoldAndCrystal, 1.0f);
  if (!path.empty()) ReportCoins("zq_get_coins", false, addNumber, path, gold);
}

// Nothing tells the caller whether the cost was paid, so IsGoldEnough has to be asked first. With
// 50 gold a cost of 80 leaves 50 and reports nothing, yet the counters are still refreshed. Unlike
// a gain, a paid cost is reported even with an empty path.
void PlayerData::CostGold(int costNumber, const std::string& path) {
  if (costNumber < 0) return;
  int gold = GetGoldNumber();
  if (gold >= costNumber) {
    gold -= costNumber;
    SaveStore::SetInt("GoldNumber", gold);
    ReportCoins("zq_cost_coins", false, costNumber, path, gold);
  }
  RefreshCounters(ResCounter::GoldAndCrystal, 1.0f);
}

int PlayerData::GetCrystalNumber() {
  return ReadCount("CrystalNumber", Parameters().OriginCrystalNum);
}

bool PlayerData::IsCrystalEnough(int neednumber) {
  return GetCrystalNumber() >= neednumber;
}

void PlayerData::AddCrystal(int addNumber, const std::string& path, bool updateShow) {
  if (addNumber < 0) return;
  int crystals = SaveStore::SaturatingAdd(GetCrystalNumber(), addNumber);
  SaveStore::SetInt("CrystalNumber", crystals);
  // Refreshes the crystal counter alone, where the gold operations refresh both.
  if (updateShow) RefreshCounters(ResCounter::Crystal, 1.0f);
  if (!path.empty()) ReportCoins("zq_get_coins", true, addNumber, path, crystals);
}

// Follows the same rules as CostGold: an uncovered cost changes nothing and gives no sign of it.
void PlayerData::CostCrystal(int costNumber, const std::string& path) {
  if (costNumber < 0) return;
  int crystals = GetCrystalNumber();
  if (crystals >= costNumber) {
    crystals -= costNumber;
    SaveStore::SetInt("CrystalNumber", crystals);
    ReportCoins("zq_cost_coins", true, costNumber, path, crystals);
  }
  RefreshCounters(ResCounter::Crystal, 1.0f);
}

// ---- Tools ---------------------------------------------------------------

int PlayerData::AddTool(std::string_view base, int defaultValue, int amount) {
  // Adds to the repaired count: a stored -3 plus 2 gives 2, not -1. With the key missing, the
  // start stock comes first, so a default of 3 plus 2 gives 5.
  int count = SaveStore::SaturatingAdd(ReadCount(base, defaultValue), amount);
  SaveStore::SetInt(base, count);
  return count;
}

// Returns the count left after the use: 3 stores and returns 2, 0 returns 0 without a write, and
// -2 is stored as 0. A result of 0 therefore does not tell the last tool used from a use with none
// left.
int PlayerData::UseTool(std::string_view base, int defaultValue) {
  int count = SaveStore::GetInt(base, defaultValue, OnMissing::Write);
  if (count <= 0) {
    // A use with none left would be taken from the next tool the player gets.
    host::Log::Warning("save data: " + std::string(base) + " used with " + std::to_string(count) +
                       " left; kept at " + std::to_string(std::max(count, 0)));
    if (count < 0) SaveStore::SetInt(base, 0);
    return 0;
  }
  SaveStore::SetInt(base, count - 1);
  return count - 1;
}

int PlayerData::GetTipsToolCount() {
  return ReadCount("TipsTool", Parameters().OriginTipsCount);
}

int PlayerData::GetUndoToolCount() {
  return ReadCount("UndoTool", Parameters().OriginUndoCount);
}

int PlayerData::GetRemapToolCount() {
  // UseRempapTool, AddRemapTool and CheckRanges use this same key text. Changing it in one place
  // would split the count, and changing it everywhere would lose the counts already saved.
  return ReadCount("RempapTool", Parameters().OriginExchangeCount);
}

void PlayerData::UseTipsTool() {
  UseTool("TipsTool", Parameters().OriginTipsCount);
}

void PlayerData::UseUndoTool() {
  UseTool("UndoTool", Parameters().OriginUndoCount);
}

void PlayerData::UseRempapTool() {
  UseTool("RempapTool", Parameters().OriginExchangeCount);
}

void PlayerData::AddTipsTool(int AddCount) {
  AddTool("TipsTool", Parameters().OriginTipsCount, AddCount);
}

void PlayerData::AddUndoTool(int AddCount) {
  AddTool("UndoTool", Parameters().OriginUndoCount, AddCount);
}

void PlayerData::AddRemapTool(int AddCount) {
  AddTool("RempapTool", Parameters().OriginExchangeCount, AddCount);
}

// ---- Levels --------------------------------------------------------------

int PlayerData::GetLevel() {
  return SaveStore::GetInt("Level", 1, OnMissing::Write);
}

void PlayerData::SetLevel(int value) {
  // value should be a key of LevelTemplate; it is checked against the table only by CheckRanges,
  // at load.
  SaveStore::SetInt("Level", value);
}

int PlayerData::GetShowLevel() {
  return SaveStore::GetInt("ShowLevel", 1, OnMissing::Write);
}

void PlayerData::SetShowLevel() {
  // Also makes GetLevelFailTimes read 0, because "LFT" still names the level before.
  SaveStore::SetInt("ShowLevel", SaveStore::SaturatingAdd(GetShowLevel(), 1));
}

// "LFT" = "<shown level>,<failures there>".
std::pair<int, int> PlayerData::ReadLevelFailTimes() {
  const std::string text = SaveStore::GetText("LFT", "1,0", OnMissing::Write);
  auto fields = SaveStore::SplitList(text);
  // "4,2" gives level 4 with 2 failures. One field, three fields or a field that is no number
  // falls through to the reset below.
  if (fields.size() == 2) {
    auto level = SaveStore::ParseInteger(fields[0]);
    auto count = SaveStore::ParseInteger(fields[1]);
    if (level && count) return {SaveStore::ClampToInt(*level), SaveStore::ClampToInt(*count)};
  }
  host::Log::Error("save value " + SaveStore::Key("LFT") + " = \"" + text +
                   "\" is not a level and a count; it reads as \"1,0\"");
  // Replaces the unreadable text, so the error is not logged at each later read.
  SaveStore::SetText("LFT", "1,0");
  return {1, 0};
}

int PlayerData::GetLevelFailTimes() {
  auto [level, count] = ReadLevelFailTimes();
  // The count holds only for the level stored beside it; for another shown level it is out of date
  // and reads as 0.
  return level == GetShowLevel() ? count : 0;
}

void PlayerData::AddLevelFailTimes() {
  auto [level, count] = ReadLevelFailTimes();
  int shown = GetShowLevel();
  // With "4,2" stored, a failure at shown level 4 gives "4,3", and one at level 5 starts over with
  // "5,1".
  int failures = level == shown ? SaveStore::SaturatingAdd(count, 1) : 1;
  SaveStore::SetText("LFT", std::to_string(shown) + "," + std::to_string(failures));
}

// ---- Lives ---------------------------------------------------------------

bool PlayerData::IsMaxLifeCount() {
  // Looks at the stored count only and does not bring it up to date; a missing key counts as 0.
  return SaveStore::GetInt("LifeCount", 0, OnMissing::Keep) >= Parameters().MaxLifeValue;
}

int PlayerData::GetLifeCount() {
  const int max = Parameters().MaxLifeValue;
  // Must come before IsMaxLifeCount, which would take the missing key of a new save for no lives.
  if (!SaveStore::Has("LifeCount")) SaveStore::SetInt("LifeCount", max);
  if (IsMaxLifeCount()) return max;
  // Called for its side effect: it works out the lives regained since the last update and stores
  // the count read next.
  GetLifeTimeSharp();
  return SaveStore::GetInt("LifeCount", max, OnMissing::Write);
}

int PlayerData::GetLifeTimeSharp() {
  const OrchidTemplate& p = Parameters();
  const std::int64_t period = p.LifeRecoverTime;
  const int max = p.MaxLifeValue;
  const std::int64_t now = Now();
  // A missing time reads as 0, which stands for no countdown.
  std::int64_t full = SaveStore::GetTime("LifeTime").value_or(0);
  // The test of period also protects the division below from a divisor of 0.
  const bool counting = full != 0 && period > 0 && max > 0;
  if (counting && full - now > 0) {
    // The rules allow one period from now per life missing at the last
    // update; a time further away means that the device clock went back,
    // which must not take lives: the time is brought forward to that.
    const int stored = std::clamp(SaveStore::GetInt("LifeCount", 0, OnMissing::Keep), 0, max);
    // With a maximum of 5, a period of 600 s and 3 lives stored, full lives are at most 1200 s
    // away. If the clock goes back an hour, 4800 s seem to be left, and the time is brought
    // forward to now + 1200. With 5 lives stored the limit is 0 and the countdown ends at once.
    const std::int64_t most = period * (max - stored);
    if (full - now > most) {
      host::Log::Warning("save data: full lives were " + std::to_string(full - now) +
                         " s away, more than the " + std::to_string(most) + " s that " +
                         std::to_string(stored) + " lives allow; brought forward");
      full = now + most;
      SaveStore::SetTime("LifeTime", full);
    }
  }
  // Tested again because the time may just have been moved to now.
  if (counting && full - now > 0) {
    // With a maximum of 5, a period of 600 s and 1500 s left, missing is (1500 + 599) / 600 = 3,
    // so 2 lives are stored and 1500 - 2 * 600 = 300 s is returned. At exactly 1200 s, 2 are
    // missing and the wait is a whole 600 s.
    const std::int64_t left = full - now;
    // Each missing life is one whole period of the time left, the next one
    // being the period under way.
    const std::int64_t missing = (left + period - 1) / period;
    // The limit above keeps missing at or below max - stored, so this write never lowers the count
    // nor takes it below 0.
    SaveStore::SetInt("LifeCount", static_cast<int>(max - missing));
    return static_cast<int>(left - (missing - 1) * period);
  }
  // Once the lives are stored as full, a passed time says the same as now:
  // it is left as it is, so that reading the lives each frame writes nothing.
  const bool storedFull = SaveStore::GetInt("LifeCount", 0, OnMissing::Keep) == max;
  // A time still ahead gets here only when the period or the maximum is not positive; it is then
  // set to now.
  if (full == 0 || full > now || !storedFull) SaveStore::SetTime("LifeTime", now);
  SaveStore::SetInt("LifeCount", max);
  return 0;
}

void PlayerData::SetLifeTime(bool isAdd) {
  const OrchidTemplate& p = Parameters();
  const std::int64_t period = p.LifeRecoverTime;
  // LifeTime is when all lives are back, so a life gained moves it earlier and a life lost moves
  // it later.
  const std::int64_t d = isAdd ? -period : period;
  // The count and the time up to date first: the count moves with the time,
  // and bounds it (see GetLifeTimeSharp).
  if (SaveStore::Has("LifeTime")) GetLifeTimeSharp();
  const std::int64_t now = Now();
  std::int64_t full = now + d;
  // A time already passed counts as now, so the first life lost from full gives now + 600 with a
  // period of 600 s. With 500 s still left, the next loss gives now + 1100.
  if (auto stored = SaveStore::GetTime("LifeTime")) full = std::max(*stored, now) + d;
  const int count = SaveStore::GetInt("LifeCount", p.MaxLifeValue, OnMissing::Keep);
  // The count has to move with the time. Were it left at a full 5 after a loss, GetLifeTimeSharp
  // would allow no waiting time at all and give the life straight back.
  SaveStore::SetInt("LifeCount",
                    std::clamp(count + (isAdd ? 1 : -1), 0, std::max(p.MaxLifeValue, 0)));
  // Happens when a life is added with less than one period left: 500 s minus 600 s lies 100 s in
  // the past, so the lives are full and the time becomes now.
  if (full < now) {
    SaveStore::SetInt("LifeCount", p.MaxLifeValue);
    full = now;
  }
  SaveStore::SetTime("LifeTime", full);
  // Applies the limit to the new time as well: a loss at 0 lives, with a maximum of 5 and a period
  // of 600 s, cannot push full lives beyond 3000 s.
  GetLifeTimeSharp();
}

void PlayerData::CostLife() {
  // The span is 0 when never granted and negative once over, so only a positive one spares the
  // life.
  if (GetUnLimitTimeSpan() > 0) return;
  // Levels up to and including StartCostLifeLv are free: with 5 there, the first life is lost at
  // shown level 6.
  if (GetShowLevel() <= Parameters().StartCostLifeLv) return;
  SetLifeTime(false);
}

void PlayerData::AddLife() {
  SetLifeTime(true);
}

void PlayerData::RefillLives() {
  // Both values are written, so IsMaxLifeCount, which reads only the stored count, is right at
  // once.
  SaveStore::SetTime("LifeTime", Now());
  SaveStore::SetInt("LifeCount", Parameters().MaxLifeValue);
}

int PlayerData::GetUnLimitTimeSpan() {
  const std::int64_t now = Now();
  // A missing end time reads as now, which makes the span 0.
  const std::int64_t end = SaveStore::GetTime("UnLimitLifeTime").value_or(now);
  // More left than was granted means that the device clock went back: the
  // period is cut to its grant, from now.
  if (SaveStore::Has("UnLimitLifeGrant")) {
    const int grant = std::max(SaveStore::GetInt("UnLimitLifeGrant", 0, OnMissing::Keep), 0);
    // With a grant of 1800 s and the clock set back an hour, 5400 s seem to be left; the end is
    // moved to now + 1800.
    if (end - now > grant) {
      host::Log::Warning("save data: unlimited lives had " + std::to_string(end - now) +
                         " s left, more than their grant of " + std::to_string(grant) +
                         " s; cut to it");
      SaveStore::SetTime("UnLimitLifeTime", now + grant);
      return grant;
    }
  }
  return SaveStore::ClampToInt(end - now);
}

void PlayerData::SetUnLimitTimeSpan(int addTime) {
  const std::int64_t end = Now() + addTime;
  auto running = SaveStore::GetTime("UnLimitLifeTime");
  // Grants do not add up; the later end wins. With 600 s left, a grant of 1800 gives 1800 and not
  // 2400; with 1800 s left, a grant of 600 changes nothing.
  if (running && *running > end) {
    host::Log::Info("save data: unlimited lives already run until " + std::to_string(*running) +
                    ", later than a grant until " + std::to_string(end));
    return;
  }
  SaveStore::SetTime("UnLimitLifeTime", end);
  // Stored with the end time because GetUnLimitTimeSpan cuts the span to it: an old grant of 600
  // left here would shorten a new 1800 s to 600.
  SaveStore::SetInt("UnLimitLifeGrant", std::max(addTime, 0));
}

// ---- Records and flags ---------------------------------------------------

void PlayerData::SaveBuyToolGoods(const std::string& goodsKey) {
  // Does not look for an earlier entry, unlike SetGuidePoint, since the package limits below count
  // the purchases recorded here.
  SaveStore::SetText("TBG",
                     SaveStore::Appended(SaveStore::GetText("TBG", "", OnMissing::Keep), goodsKey));
}

bool PlayerData::HasBuyToolPackage(const std::string& goodsKey) {
  return SaveStore::ListHas(SaveStore::GetText("TBG", "", OnMissing::Keep), goodsKey);
}

bool PlayerData::HasTipsPackageBuy() {
  // Depends on the wording of the goods keys: "Tips_1,Undo_1,Tips_2" counts 2 and gives true, and
  // a third key containing "Tips" turns it false.
  return CountEntriesContaining(SaveStore::GetText("TBG", "", OnMissing::Keep), "Tips") < 3;
}

bool PlayerData::HasUndoPackageBuy() {
  return CountEntriesContaining(SaveStore::GetText("TBG", "", OnMissing::Keep), "Undo") < 3;
}

bool PlayerData::HasRemapPackageBuy() {
  // Searches the goods keys for "Remap", which is not the spelling of the stored tool count,
  // "RempapTool".
  int count = CountEntriesContaining(SaveStore::GetText("TBG", "", OnMissing::Keep), "Remap");
  host::Log::Info("BuyCount" + std::to_string(count));
  return count < 3;
}

void PlayerData::AddDiscountGoods(const std::string& discountGoodsId) {
  SaveStore::SetText("DiscountGoods",
                     SaveStore::Appended(SaveStore::GetText("DiscountGoods", "", OnMissing::Keep),
                                         discountGoodsId));
}

bool PlayerData::HaveDiscountGoods(const std::string& discountGoodsId) {
  return SaveStore::ListHas(SaveStore::GetText("DiscountGoods", "", OnMissing::Keep),
                            discountGoodsId);
}

void PlayerData::SetGuidePoint(EnumGuidePoint egp) {
  const std::string text = SaveStore::GetText("Guide", "", OnMissing::Keep);
  const std::string_view name = EnumName(egp);
  // Keeps each step in the list once, however often it is reported done.
  if (SaveStore::ListHas(text, name)) return;
  SaveStore::SetText("Guide", SaveStore::Appended(text, name));
}

bool PlayerData::HasFinishGuide(EnumGuidePoint egp) {
  // Steps are matched by name, so renumbering EnumGuidePoint leaves saves intact, while renaming a
  // step makes it read as not done.
  return SaveStore::ListHas(SaveStore::GetText("Guide", "", OnMissing::Keep), EnumName(egp));
}

void PlayerData::SetIsRate() {
  SaveStore::SetInt("Rate", 1);
}

bool PlayerData::IsRate() {
  // Only a stored 1 means rated; a missing key reads as 0.
  return SaveStore::GetInt("Rate", 0, OnMissing::Keep) == 1;
}

int PlayerData::GetTurnTableIndex() {
  return SaveStore::GetInt("TurnTable", 0, OnMissing::Keep);
}

void PlayerData::SetTurnTableIndex(int index) {
  // An index of 9 is stored as 7. CheckRanges applies the same upper limit at load, so the two
  // have to change together.
  SaveStore::SetInt("TurnTable", std::min(index, 7));
}
