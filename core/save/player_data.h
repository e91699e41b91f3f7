#pragma once
// The player's whole progress: currencies, tools, lives, levels, purchases,
// guide steps, story, tasks, outfits and rooms.
//
// Every value lives in the host's preference store (see SaveStore for the
// keys and how unreadable values are handled); every getter and setter reads
// or writes the store at once and never asks it to write to disk (the engine
// does that at the end of the frame). Only the character and room lists are
// also kept in memory. Lists handed out are copies: changing one changes no
// save data until it is handed back to a Save operation.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/config/config_table.h"
#include "core/save/enum_guide_point.h"
#include "core/save/player_data_hooks.h"

class DecorateTemplate;
class DressUpTemplate;
class NpcTemplate;
class OrchidTemplate;
class RoomTemplate;
class StoryTemplate;

class PlayerData {
 public:
  // One character: what it wears and which clothes are unlocked for it.
  struct NpcInfo {
    std::string NpcKey;
    std::vector<std::string> WearClothList;
    std::vector<std::string> UnlockDressList;
    bool operator==(const NpcInfo&) const = default;
  };
  // The character list, stored as JSON under "NpcInfo".
  struct AllNpcInfo {
    std::vector<NpcInfo> AllNpcs;
    bool operator==(const AllNpcInfo&) const = default;

    std::string ToJson() const;
    // Nothing when the text is not a JSON object. Parts of the wrong kind
    // (a record that is not an object, a key or list entry that is not text)
    // are skipped and described in problems; missing fields read as empty.
    static std::optional<AllNpcInfo> FromJson(std::string_view text,
                                              std::vector<std::string>* problems = nullptr);
  };
  // One room: the decorations placed in it and those unlocked in it.
  struct RoomInfo {
    std::string RoomKey;
    std::vector<std::string> RoomDecorateList;
    std::vector<std::string> UnlockRoomDecorateList;
    bool operator==(const RoomInfo&) const = default;
  };
  // The room list, stored as JSON under "RoomInfo".
  struct AllRoomInfo {
    std::vector<RoomInfo> AllRooms;
    bool operator==(const AllRoomInfo&) const = default;

    std::string ToJson() const;
    static std::optional<AllRoomInfo> FromJson(std::string_view text,
                                               std::vector<std::string>* problems = nullptr);
  };

  // What the save data needs from the game-wide services, installed at
  // start-up before the first Instance(); null installs the defaults.
  using TrackValue = PlayerDataHooks::TrackValue;
  using TrackParams = PlayerDataHooks::TrackParams;
  using ResCounter = PlayerDataHooks::ResCounter;
  // Installed into the running engine (host/seam.h; a new engine starts without one).
  static void SetHooks(std::shared_ptr<PlayerDataHooks> hooks);
  static PlayerDataHooks& GetHooks();

  // The running engine's instance, created (and its keys brought up to
  // date) on first use; a new engine reads everything from its store again.
  // std::logic_error without an engine.
  static PlayerData& Instance();

  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // Reads the keys read at start so that they hold their defaults, loads the
  // character and room lists and brings the lives up to date.
  void InitBaseInfo();

  // Gold ("money" in the analytics) and crystals ("drill"). Negative amounts
  // do nothing. A gain reports "zq_get_coins" unless path is empty; a cost the
  // balance covers reports "zq_cost_coins"; one it does not cover changes
  // nothing. Balances stop at the largest int rather than wrap.
  int GetGoldNumber();
  bool IsGoldEnough(int neednumber);
  void AddGold(int addNumber, const std::string& path, bool updateShow);
  void CostGold(int costNumber, const std::string& path);
  int GetCrystalNumber();
  bool IsCrystalEnough(int neednumber);
  void AddCrystal(int addNumber, const std::string& path, bool updateShow);
  void CostCrystal(int costNumber, const std::string& path);

  // Tools. A use at 0 leaves 0 (logged).
  int GetTipsToolCount();
  int GetUndoToolCount();
  int GetRemapToolCount();
  void UseTipsTool();
  void UseUndoTool();
  void UseRempapTool();
  void AddTipsTool(int AddCount);
  void AddUndoTool(int AddCount);
  void AddRemapTool(int AddCount);

  // Levels: the current LevelTemplate key and the number shown to the player.
  int GetLevel();
  void SetLevel(int value);
  int GetShowLevel();
  void SetShowLevel();  // shown level + 1
  // Failures at the current shown level.
  int GetLevelFailTimes();
  void AddLevelFailTimes();

  // Lives. "LifeTime" is the Unix second at which all lives are back; each
  // missing life is one LifeRecoverTime of it. It is never further from now
  // than the lives last stored allow, so a clock set back takes no lives.
  int GetLifeCount();
  bool IsMaxLifeCount();
  // Seconds until the next life comes back (0 when lives are full); brings
  // the stored count and time up to date.
  int GetLifeTimeSharp();
  // Moves the full-lives time one period earlier (isAdd) or later.
  void SetLifeTime(bool isAdd);
  void CostLife();
  void AddLife();
  // Every life back at once (a paid refill): "LifeTime" becomes now and the
  // count full.
  void RefillLives();
  // Seconds of unlimited lives left; 0 when never set, negative after the end.
  // Never more than the period's grant ("UnLimitLifeGrant"): a clock set back
  // does not lengthen it.
  int GetUnLimitTimeSpan();
  // Unlimited lives until now + addTime; a running period that ends later is kept.
  void SetUnLimitTimeSpan(int addTime);

  // Purchases, guide steps, rating and the lucky wheel.
  void SaveBuyToolGoods(const std::string& goodsKey);
  bool HasBuyToolPackage(const std::string& goodsKey);
  // True while fewer than three bought packages of that tool are recorded.
  bool HasTipsPackageBuy();
  bool HasUndoPackageBuy();
  bool HasRemapPackageBuy();
  void AddDiscountGoods(const std::string& discountGoodsId);
  bool HaveDiscountGoods(const std::string& discountGoodsId);
  void SetGuidePoint(EnumGuidePoint egp);
  bool HasFinishGuide(EnumGuidePoint egp);
  void SetIsRate();
  bool IsRate();
  int GetTurnTableIndex();
  void SetTurnTableIndex(int index);  // at most 7

  // Story: "<story key>,<0 or 1>", 1 once its opening dialogue has been played.
  std::string GetStory();
  void SetStory(const std::string& storyKey, int passNumber);
  ConfigRef<StoryTemplate> GetStoryTemplate();  // null when the key has no row

  // Tasks: the distinct keys recorded finished in a story (one empty entry
  // when none is), in the order finished.
  std::vector<std::string> GetFinisTasks(const std::string& stroyId);
  // Records a task once: its score, its gold cost, its guide step, the hooks.
  void SetFinishTask(const std::string& storyId, const std::string& taskId,
                     const std::string& chooseId);
  // The lowest TaskGroup among the current story's unfinished tasks; 999 when none.
  int GetTaskGroup(const std::string& storyId);
  int GetTaskScore();
  void AddTaskScore(int addScore);
  int RewardGetScore();
  void AddGetScore();   // + 100, once a gift is paid
  bool HasRewardGet();  // a task gift is due

  // The character the player is now and the room shown now.
  std::string GetCurrentNpcKey();
  void SetCurrentNpcKey(const std::string& npcKey);
  ConfigRef<NpcTemplate> GetCurrentNpcTemplate();
  std::string GetCurrentRoomKey();
  void SetCurrentRoomKey(const std::string& roomKey);
  ConfigRef<RoomTemplate> GetCurrentRoomTemplate();

  // The character list: GetNpcInfo reloads it from the store (building the
  // current character's default outfit when none is stored), makes every worn
  // list distinct and stores it back.
  AllNpcInfo GetNpcInfo();
  void SaveNpcInfo();  // stores the loaded list
  std::optional<NpcInfo> GetCurrentNpcInfo();
  bool HasNpc(const std::string& npcKey);
  bool HasNpcWear(const std::string& npcKey);
  // The rows worn by that character (null for a key with no row).
  ConfigRefList<DressUpTemplate> GetAppointNpcWear(const std::string& npcKey);
  void SaveAppointNpc(const std::string& npcKey, const std::vector<std::string>& wearlist);
  void DeleteAppointNpc(const std::string& npcKey);
  // Adds the character with its default outfit to the loaded list only.
  void NewNpcAdd(const NpcTemplate& npcTemplate);
  // Records a dress item unlocked for the current character and stores the list.
  void AddUnlockDress(const std::string& dressKey);

  // The room list: GetRoomInfo reloads it from the store (building the current
  // room's default decoration, and storing it, when none is stored).
  AllRoomInfo GetRoomInfo();
  void SaveRoomInfo();
  std::optional<RoomInfo> GetCurrentRoomInfo();
  bool HasRoom(const std::string& roomKey);
  ConfigRefList<DecorateTemplate> GetAppointRoomDecorate(const std::string& roomKey);
  void SaveAppointRoom(const std::string& roomKey, const std::vector<std::string>& roomList);
  void NewRoomAdd(const RoomTemplate& rt);
  // Records a decoration unlocked in the current room and stores the list.
  void AddUnlockRoomDecorate(const std::string& decorateKey);

  // Room slot saves (slot = an EnumDecorateType name): "<template path>,<0 or 1>",
  // 1 once the slot's cleaning animation has been played.
  void SaveRoomSpecialPoint(const std::string& roomDecorateType, const std::string& path,
                            int isPlay);
  void SaveRoomSpecialPoint(const std::string& roomDecorateType);  // marks it played
  void ClearRoomSpecialPoint(const std::string& roomDecorateType);
  bool HasRoomSpecialSave(const std::string& roomDecorateType);
  std::string GetRoomSpecialSave(const std::string& roomDecorateType);
  bool HasPlayCleanAnim(const std::string& roomDecorateType);

 private:
  PlayerData() = default;

  void CheckRanges();
  // A count (gold, crystals, a tool): never below 0; a stored negative one is
  // set to 0, with a log line.
  int ReadCount(std::string_view base, int defaultValue);
  const OrchidTemplate& Parameters() const;
  static std::int64_t Now();
  void Track(const std::string& eventName, TrackParams params) const;
  void RefreshCounters(ResCounter counters, float seconds) const;
  void ReportCoins(const std::string& eventName, bool crystal, int amount, const std::string& path,
                   int left) const;
  int AddTool(std::string_view base, int defaultValue, int amount);
  int UseTool(std::string_view base, int defaultValue);
  std::pair<int, int> ReadLevelFailTimes();
  AllNpcInfo DefaultNpcList();
  AllRoomInfo DefaultRoomList();
  NpcInfo& CurrentNpcRecord();
  RoomInfo& CurrentRoomRecord();

  AllNpcInfo _AllNpcInfo;
  AllRoomInfo _AllRoomInfo;
};
