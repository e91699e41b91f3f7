#pragma once
// The game-wide service object: timers, the ad policy, analytics, texts,
// sounds, the shared screen effects, the level step after a win, and the
// flags that screens of different scenes share. One plain object for the
// whole run (a service of the engine), made on first use; it reaches the platform only through the
// platform facade (NuboApplication::Instance) and keeps its timers on the
// action scheduler that the application object ticks every frame.
//
// Calls that need a scene controller (the home scene's counters, toasts and
// doll and room effects, the puzzle's meteor) go through SceneLinks and do
// nothing while that scene is not running.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config_table.h"
#include "core/save/enum_guide_point.h"
#include "core/services/ad_result.h"
#include "core/services/enum_ad_position.h"
#include "core/services/enum_item_id.h"
#include "core/ui/open_popup_mark.h"
#include "framework/actions/action_manager.h"
#include "framework/platform/event.h"
#include "framework/platform/native_value.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/random.h"
#include "host/sequence.h"

class DifferenceTemplate;
class DiscountShopTemplate;
class MainTemplate;
class NuboApplication;

namespace host {
class GameObject;
class Transform;
}  // namespace host
namespace host::ui {
class Material;
}

class GameManager {
 public:
  // The interstitial occasions; the name is the remote key stem and the
  // reported "ad_position".
  enum class eAdsTag {
    none = 0,
    inter_enter_turntable = 1,
    inter_close_turntable = 2,
    inter_enter_life_page = 3,
    inter_close_bomb = 4,
    inter_close_change_giftbox = 5,
    inter_click_complete_change = 6,
    inter_close_continue = 7,
    inter_close_ads_goods = 8,
  };
  static constexpr int kAdsTagCount = 9;
  static const char* AdsTagName(eAdsTag tag);

  // Ad steps of the tag interstitials; the names are the event names.
  enum class eTrackAdBehavior {
    zq_ad_button_show = 0,
    zq_ad_button_click = 1,
    zq_ad_click = 2,
    zq_ad_show = 3,
    zq_ad_show_end = 4,
  };
  static const char* TrackAdBehaviorName(eTrackAdBehavior behavior);

  // The remote policy of one interstitial tag.
  struct AdsControlInformation {
    AdsControlInformation() = default;
    // Reads the tag's remote values (the A/B value, "_", the tag's name and
    // "_open", "_openTime", "_cdSeconds"); a value of the wrong type counts
    // as missing.
    explicit AdsControlInformation(eAdsTag tag);
    bool open = true;
    int openTime = 0;    // seconds after start before the tag may show
    int cdSeconds = 30;  // seconds between two tag interstitials
    std::string name;
  };

  using TrackParams = AnalyticsParams;
  using WatchResult = std::function<void(AdResult result)>;

  // --- Object and timers ---------------------------------------------------

  // The running engine's instance, made on first use (each engine is a new
  // run: new timers, a new ad policy); std::logic_error without an engine.
  static GameManager& Instance();
  // The running engine's instance if it has been made, else null.
  static GameManager* Existing();

  GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;
  ~GameManager();

  // Once, from the application's start-up.
  void Init();

  // Runs doAction once after time seconds of scaled frame time (at the next
  // tick at the earliest).
  void DelayDoAction(float time, std::function<void()> doAction, const std::string& name);
  // The same, skipped when owner is gone by then: timers outlive scenes.
  void DelayDoAction(float time, const host::Trackable* owner, std::function<void()> doAction,
                     const std::string& name);
  // Cancels every pending timer of that name.
  void StopDoAction(const std::string& name);
  // Real time since start, in seconds.
  float GetSystemTime();
  // The channel row's parameter set (the first channel row's while none is chosen).
  ConfigRef<MainTemplate> GetMainTemplate();
  // A one-shot sound by its key ("1003").
  static void PlaySoundEffect(const std::string& sound);

  // --- Ads -------------------------------------------------------------------

  static void InitAdsControlInformation();
  // Applies the tag's policy; callback runs after the ad closed, or at once
  // when none shows.
  static void PlayInterstitialAd(eAdsTag adsTag, std::function<void()> callback = {});
  static void ResetInterstitialAdTime();
  static void OnADWasClicked();
  // A rewarded video; watchResult receives exactly one result.
  void WatchAds(WatchResult watchResult, EnumAdPosition adPos);
  // The level-start and level-end interstitials; callback receives true after
  // a shown ad closed, false when none showed (exactly once).
  void ShowInterstitial1(std::function<void(bool)> callback);
  void ShowInterstitial2(std::function<void(bool)> callback);

  // --- Analytics ---------------------------------------------------------------

  void Track(const std::string& eventName, const TrackParams& parameters);
  void Track(const std::string& eventName, const std::string& key, const NativeValue& value);
  void Track(const std::string& eventName);
  // Adds "ABT", "AppTag" and "play_level", then sends.
  static void NewTrack(const std::string& eventName, TrackParams parameters);
  static void TrackAd(eTrackAdBehavior behavior, eAdsTag adsTag, const std::string& result);
  void TrackEventGetRes(EnumItemID itemType, int addNumber, const std::string& path);
  void TrackEventCostRes(EnumItemID itemType, int costNumber, const std::string& path);
  void TrackEvent3TilesGameIn(const std::string& inType);
  // The end of a level as the "zq_end_lev" event reports it.
  struct LevelEnd {
    int playLevel = 0;
    std::string result;
    float duration = 0;
    std::string behavior;
    NativeValue multipleDrill = std::int32_t{0};
    int money = 0;
    int drill = 0;
    int failTimes = 0;
    bool withLives = true;  // "lifeNub": the player's lives when sent
  };
  void TrackEndLevel(const LevelEnd& end);
  void TrackEventTaskStart(const std::string& taskId);
  void TrackEnentTaskEnd(const std::string& result, const std::string& taskId,
                         const std::string& chooseId);

  // --- Progress ------------------------------------------------------------------

  // After a won level: the next level (or the row's JumpLevel), the shown
  // level one up, the play-game guide step done.
  void SaveGame();
  void SaveGuide(EnumGuidePoint egp);
  // Shuffles in place with the engine's random source and returns the list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list);

  // --- Texts and values ----------------------------------------------------------

  // The text of a StringTemplate row; a missing key gives the key itself
  // (and a log line).
  static std::string GetText(const std::string& key);
  // The lives countdown: "m:ss", or the full-lives caption.
  std::string GetShowTime(int value, bool isUnLimitShow);
  // "cn" for a Chinese system language, else "en".
  std::string GetSystemLanguage();
  int GetTileTotalCount();
  // The sale bundle's store price text and its price before the discount
  // (empty when the price holds no number).
  void GetDicountIapPrice(const DiscountShopTemplate& dst, std::string& price,
                          std::string& originPrice);
  bool CheckHasGuide(EnumGuidePoint egp);
  std::shared_ptr<host::ui::Material> GetGrayMaterial();
  static bool IsPointOverUIGameObject();

  // The toast "UI/Prefabs/Tips" on the running scene's top layer.
  void ShowTips(const std::string& s);

  // --- Home counters (only while the home scene runs) ----------------------------

  void UpgradeResItem(float time);
  void UpdateResItem(bool isCrystal, float time);
  // Counts the shown gold down by costNubmer over 1 s; no save changes.
  void CostGoldForShow(int costNubmer);

  // --- Effects ---------------------------------------------------------------------

  // The pop-in of a popup frame, as a step sequence its popup starts.
  host::Sequence WaitPopWindowEffect(host::GameObject* root);
  void FlyGold(host::Transform* parent, host::Transform* desTrans, int goldNum, int rate);
  void FlyCrystal(host::Transform* parent, host::Transform* desTrans, int crystalNum, int rate);
  // Moves t to the world position of to, then destroys t.
  void UIMoveTo(host::GameObject* t, host::Transform* to);
  // The special level's meteor from the bomb button to the special-effect point.
  void TileEffectFly(const std::string& name);
  // The effects of an eliminated triple, in the puzzle's tray coordinates
  // (slot i at x = 108 * i): a meteor from the tray to the count goal bar
  // (not on series levels) and "Effect/kill" at the triple (TileEffectFly);
  // a meteor to a goal icon (TileEffectFlyType, nothing while a bomb flies);
  // "Effect/kill" at the triple's middle slot (EliminateEffect).
  void TileEffectFly(int index, bool isSeries);
  void TileEffectFlyType(host::Transform* taskIcon, int startIndex, bool isSpecialLv,
                         bool isFinalHit);
  void EliminateEffect(int startIndex);
  // The tap effect "Effect/click" under layer at pos, gone after 1 s.
  void ClickEffect(host::Vec3 pos, host::Transform* layer);
  // An effect template on the home scene's doll (gone after 5 s) or room
  // (gone after 3 s); pos is "x,y".
  void CreatCharacterEffect(const std::string& path, const std::string& pos, bool isFront);
  void CreatRoomEffect(const std::string& path, const std::string& pos, bool isFront);

  // --- Fields --------------------------------------------------------------------

  int SCALE_TILE = 7;
  static constexpr int TILE_ELIMATE_LENGTH = 7;
  static constexpr int TILE_SHARP = 108;
  static constexpr int HALF_TILE_SHARP = 54;
  static constexpr int TILE_LAYER_SHARP = 13;
  std::vector<int> TileTypeList;
  std::shared_ptr<ActionManager> _ActionManager;
  ConfigRef<DifferenceTemplate> difference;
  std::string ChooseSuit;
  bool IsFirstIn = false;
  bool IsViewSense = false;
  // The popups open now (see UIPanel); tests as true while any is.
  OpenPopupMark InOpenUI;
  bool IsPopOutDicount = false;
  bool IsPopOutRoll = false;
  std::int64_t TaskTimeStart = 0;
  std::int64_t TaskTimeEnd = 0;
  ActionMainManager _ActionMainManager;
  std::string CurrentShowTaskId;
  std::shared_ptr<host::ui::Material> UIGray;
  std::map<eAdsTag, AdsControlInformation> AdsCIs;
  eAdsTag sLastPlayAdsTag = eAdsTag::none;
  float sLastInterstitialAdTime = 0;
  bool ShowAds1 = false;
  bool ShowAds2 = false;
  float CdTime1 = 0;
  float CdTime2 = 0;
  float WatchInterstitialTime1 = 0;
  float WatchInterstitialTime2 = 0;
  std::string afterValue;

 private:
  // The facade of this run, or null without an engine.
  static NuboApplication* Facade();
  // This instance as the engine holds it (null when it is not the running one).
  std::shared_ptr<GameManager> Self();
  static std::string AbtValue();
  static int ShowLevel();
  static std::int64_t UnixNow();
  void ShowLevelInterstitial(int which, std::function<void(bool)> callback);
  // Tells the player (a toast) while the preference store cannot save.
  static void WatchSaveFailures();
  void UnsubscribeFacade();
  // An effect template under holder at "x,y", destroyed after lifeTime.
  void CreateHeldEffect(host::Transform* holder, const std::string& path, const std::string& pos,
                        float lifeTime);
  static void Log(const std::string& text);

  host::Handle<NuboApplication> subscribedFacade_;
  Event<>::Id remoteSubscription_ = 0;
  Event<>::Id adClickSubscription_ = 0;
};

template <class T>
std::vector<T>& GameManager::Shuffle(std::vector<T>& list) {
  host::Random fallback;  // without an engine: the default seed
  auto* running = host::RunningRandom();
  auto& random = (running ? *running : fallback).engine();
  if (list.size() == 2) {
    if (std::uniform_int_distribution<int>(0, 1)(random) == 1) std::swap(list[0], list[1]);
    return list;
  }
  if (list.size() < 2) return list;
  // The partner is drawn below Count - 1, so the last index is never drawn.
  std::uniform_int_distribution<std::size_t> partner(0, list.size() - 2);
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::size_t j = partner(random);
    if (j != i) std::swap(list[i], list[j]);
  }
  return list;
}
