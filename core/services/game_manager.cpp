// GameManager: the object, its timers and the ad policy.
#include "core/services/game_manager.h"

#include <algorithm>
#include <cmath>

#include "core/config/difference_template.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/services/scene_links.h"
#include "framework/actions/delay_do.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/platform/nubo_application.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/ui/debug_tool.h"
#include "framework/utils/running_engine.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/time.h"

namespace {

// Indexed by the value of eAdsTag, so the order must follow the enum. The size is fixed by
// kAdsTagCount: a name left out would leave a null pointer at the end, which AdsTagName would hand
// on.
constexpr const char* kAdsTagNames[GameManager::kAdsTagCount] = {
    "none",
    "inter_enter_turntable",
    "inter_close_turntable",
    "inter_enter_life_page",
    "inter_close_bomb",
    "inter_close_change_giftbox",
    "inter_click_complete_change",
    "inter_close_continue",
    "inter_close_ads_goods",
};

// Indexed by the value of EnumAdPosition, so a new position needs its name at the same place here.
// A position past the end of the list is reported as its number.
constexpr const char* kAdPositionNames[] = {
    "TaskPopToolGet",
    "DressUnLock",
    "NoEnoughDrill",
    "TipsToolGet",
    "UndoToolGet",
    "ReMapToolGet",
    "UnLockTile",
    "RewardRate",
    "BalloonTipsToolGet",
    "BalloonUndoToolGet",
    "BalloonReMapToolGet",
    "Revive",
    "AddLife",
    "GtinTiles",
    "EndTiles",
    "Turntable",
    "ToolTilesSpineBoom",
    "ToolTilesPopBoom",
};

}  // namespace

// A negative value becomes a huge index and so fails the range check as well: -1 gives "-1".
std::string EnumAdPositionName(EnumAdPosition position) {
  auto index = static_cast<std::size_t>(position);
  if (index < std::size(kAdPositionNames)) return kAdPositionNames[index];
  return std::to_string(static_cast<int>(position));
}

const char* GameManager::AdsTagName(eAdsTag tag) {
  auto index = static_cast<std::size_t>(tag);
  return index < std::size(kAdsTagNames) ? kAdsTagNames[index] : "none";
}

const char* GameManager::TrackAdBehaviorName(eTrackAdBehavior behavior) {
  switch (behavior) {
    case eTrackAdBehavior::zq_ad_button_show:
      return "zq_ad_button_show";
    case eTrackAdBehavior::zq_ad_button_click:
      return "zq_ad_button_click";
    case eTrackAdBehavior::zq_ad_click:
      return "zq_ad_click";
    case eTrackAdBehavior::zq_ad_show:
      return "zq_ad_show";
    case eTrackAdBehavior::zq_ad_show_end:
      return "zq_ad_show_end";
  }
  return "zq_ad_show";
}

GameManager::AdsControlInformation::AdsControlInformation(eAdsTag tag)
    : name(AbtValue() + "_" + AdsTagName(tag)) {
  if (auto* app = Facade()) {
    open = app->GetRemoteBool(name + "_open", open);
    openTime = app->GetRemoteInt(name + "_openTime", 0);
    cdSeconds = app->GetRemoteInt(name + "_cdSeconds", 30);
  }
}

// --- Object and timers ---------------------------------------------------------

GameManager& GameManager::Instance() {
  return utils_host::RunningEngine("GameManager").Service<GameManager>();
}

GameManager* GameManager::Existing() {
  return host::RunningService<GameManager>(false);
}

// The timers of DelayDoAction live in _ActionManager, which advances only as part of
// _ActionMainManager, so it is registered here and taken out again in the destructor.
GameManager::GameManager() : _ActionManager(std::make_shared<ActionManager>()) {
  _ActionMainManager.AddActionManager(_ActionManager);
}

// Gives the ad callbacks something to hold weakly, as an ad may close after this object is gone.
// An object that is not the engine's own service gets null, and its callbacks then behave as if it
// were gone.
std::shared_ptr<GameManager> GameManager::Self() {
  auto* engine = host::Engine::Instance();
  if (!engine || engine->FindService<GameManager>() != this) return nullptr;
  return engine->ServicePtr<GameManager>();
}

GameManager::~GameManager() {
  UnsubscribeFacade();
  _ActionMainManager.RemoveActionManager(_ActionManager.get());
}

// The ad policy is read once here and again whenever the remote parameters arrive.
// InitAdsControlInformation fills the object that Instance() returns, so Init is meant for the
// engine's own service.
void GameManager::Init() {
  IsFirstIn = true;
  TileTypeList.clear();
  for (int kind = 1; kind <= GetTileTotalCount(); ++kind) TileTypeList.push_back(kind);
  InitAdsControlInformation();

  // A second Init must not subscribe the handlers twice.
  UnsubscribeFacade();
  if (auto* app = Facade()) {
    // The facade is remembered with the ids, so that UnsubscribeFacade takes the handlers off the
    // same object they were added to.
    subscribedFacade_ = app;
    remoteSubscription_ =
        app->onGetRemoteParamsCompleted.Subscribe([] { InitAdsControlInformation(); });
    adClickSubscription_ = app->onADWasClicked.Subscribe([] { OnADWasClicked(); });
  }
  WatchSaveFailures();
  Track("zq_init_info", {{"ABT", AbtValue()}, {"play_lev", ShowLevel()}});
}

void GameManager::WatchSaveFailures() {
  auto* engine = host::Engine::Instance();
  if (!engine) return;
  // A toast each time saving starts failing, and again every few minutes
  // while it goes on, so the player knows progress is not being kept.
  constexpr double kRemindEvery = 300;
  // shownAt starts one full interval in the past, so a failure at time 0 is shown at once: 0 -
  // (-300) is not below 300. An empty reason puts it back there, so the next failure after a
  // recovery does not wait out the interval.
  engine->prefs().onSaveFailure = [engine,
                                   shownAt = -kRemindEvery](const std::string& reason) mutable {
    if (reason.empty()) {
      shownAt = -kRemindEvery;
      return;
    }
    // Looked up with FindService instead of Instance(), so a failing save does not create the
    // service just to show a toast.
    auto* slot = engine->FindService<GameManager>();
    const double now = engine->unscaledTime();
    if (!slot || now - shownAt < kRemindEvery) return;
    if (!SceneLinks::Home() && !SceneLinks::Puzzle()) return;  // no layer yet: the next retry
    shownAt = now;
    slot->ShowTips(GetText("@4006"));
  };
}

// Clearing the handle and the ids makes a repeated call do nothing, which lets both Init and the
// destructor call it freely.
void GameManager::UnsubscribeFacade() {
  if (auto* app = subscribedFacade_.get()) {
    app->onGetRemoteParamsCompleted.Unsubscribe(remoteSubscription_);
    app->onADWasClicked.Unsubscribe(adClickSubscription_);
  }
  subscribedFacade_.reset();
  remoteSubscription_ = 0;
  adClickSubscription_ = 0;
}

void GameManager::DelayDoAction(float time, std::function<void()> doAction,
                                const std::string& name) {
  auto action = std::make_shared<DelayDo>();
  action->Init(
      time,
      [doAction = std::move(doAction)] {
        if (doAction) doAction();
      },
      name);
  _ActionManager->AddAction(std::move(action));
}

// The owner is checked when the timer fires, not when it is set, and the timer itself runs on to
// its end. A null owner leaves an empty weak pointer, which counts as expired, so doAction is then
// never run; use the overload without an owner for that.
void GameManager::DelayDoAction(float time, const host::Trackable* owner,
                                std::function<void()> doAction, const std::string& name) {
  std::weak_ptr<char> life = owner ? owner->LifeToken() : std::weak_ptr<char>();
  DelayDoAction(
      time,
      [life = std::move(life), doAction = std::move(doAction)] {
        if (!life.expired() && doAction) doAction();
      },
      name);
}

void GameManager::StopDoAction(const std::string& name) {
  _ActionManager->StopActionByName(name);
}

float GameManager::GetSystemTime() {
  return static_cast<float>(host::Time::realtimeSinceStartup());
}

// Null when no channel is chosen and the table has no rows, so callers must check the result.
ConfigRef<MainTemplate> GameManager::GetMainTemplate() {
  if (difference) return difference->Main;
  auto rows = DifferenceTemplate::Lis();
  return rows.empty() ? nullptr : rows.front()->Main;
}

void GameManager::PlaySoundEffect(const std::string& sound) {
  SampleSound2D::PlayEffect(sound);
}

// --- Shared helpers ----------------------------------------------------------------

NuboApplication* GameManager::Facade() {
  if (!host::Engine::Instance()) return nullptr;
  return NuboApplication::Instance();
}

std::string GameManager::AbtValue() {
  return ABTestManager::abtValue();
}

int GameManager::ShowLevel() {
  if (!host::Engine::Instance()) return 0;
  return PlayerData::Instance().GetShowLevel();
}

std::int64_t GameManager::UnixNow() {
  if (auto* engine = host::Engine::Instance()) return engine->clock().Now();
  return 0;
}

void GameManager::Log(const std::string& text) {
  host::Log::Info(text);
  DebugTool::Instance()->Log(text);
}

// --- Ads -----------------------------------------------------------------------------

void GameManager::InitAdsControlInformation() {
  // The rows are rebuilt from the present A/B value and remote values. The time of the last ad is
  // kept outside them, so new remote parameters do not cut a running cooldown short.
  auto& ads = Instance().AdsCIs;
  ads.clear();
  // Relies on the tags being numbered from 0 without gaps up to kAdsTagCount - 1.
  for (int i = 0; i < kAdsTagCount; ++i) {
    auto tag = static_cast<eAdsTag>(i);
    ads.emplace(tag, AdsControlInformation(tag));
  }
}

void GameManager::PlayInterstitialAd(eAdsTag adsTag, std::function<void()> callback) {
  auto* app = Facade();
  auto& self = Instance();
  auto row = self.AdsCIs.find(adsTag);
  // All conditions must hold. The time of the last ad is shared by the tags, while each tag brings
  // its own cooldown: with 30 seconds and an ad closed at 100, the tag may show only after 130. As
  // that time starts at 0, the first ad has to wait out the cooldown too.
  bool allowed = row != self.AdsCIs.end() && row->second.open &&
                 host::Time::unscaledTime() - self.sLastInterstitialAdTime >
                     static_cast<float>(row->second.cdSeconds) &&
                 host::Time::realtimeSinceStartup() > row->second.openTime && app &&
                 app->IsInterstitialAdAvailable();
  if (!allowed) {
    // A refusal is reported as an ended ad with "failed", without a zq_ad_show before it.
    TrackAd(eTrackAdBehavior::zq_ad_show_end, adsTag, "failed");
    if (callback) callback();
    return;
  }
  // Set before the ad opens, because OnADWasClicked learns the tag only from this field.
  self.sLastPlayAdsTag = adsTag;
  TrackAd(eTrackAdBehavior::zq_ad_show, adsTag, "");
  // The facade may report the close more than once; it counts once.
  auto closed = std::make_shared<bool>(false);
  app->ShowInterstitialAd([adsTag, closed, callback = std::move(callback)] {
    if (std::exchange(*closed, true)) return;
    TrackAd(eTrackAdBehavior::zq_ad_show_end, adsTag, "success");
    // The cooldown counts from the close, not from the start of the ad. It is reset before the
    // callback, so an interstitial requested inside the callback already meets it.
    ResetInterstitialAdTime();
    if (callback) callback();
  });
}

void GameManager::ResetInterstitialAdTime() {
  Instance().sLastInterstitialAdTime = host::Time::unscaledTime();
}

void GameManager::OnADWasClicked() {
  TrackAd(eTrackAdBehavior::zq_ad_click, Instance().sLastPlayAdsTag, "");
}

void GameManager::ShowInterstitial1(std::function<void(bool)> callback) {
  ShowLevelInterstitial(1, std::move(callback));
}

void GameManager::ShowInterstitial2(std::function<void(bool)> callback) {
  ShowLevelInterstitial(2, std::move(callback));
}

// The two occasions share this code but keep separate switches, cooldowns and next-allowed times.
// The remote values are read anew on each call, under keys such as the A/B value followed by
// "_interstitialAdIsOpen_1".
void GameManager::ShowLevelInterstitial(int which, std::function<void(bool)> callback) {
  const std::string suffix = "_" + std::to_string(which);
  const std::string abt = AbtValue();
  bool& showAds = which == 1 ? ShowAds1 : ShowAds2;
  float& cdTime = which == 1 ? CdTime1 : CdTime2;
  const float watchTime = which == 1 ? WatchInterstitialTime1 : WatchInterstitialTime2;
  const char* position = which == 1 ? "GtinTiles" : "EndTiles";

  auto* app = Facade();
  // Without a facade showAds is false, which is also what keeps the unchecked uses of app below
  // from being reached.
  showAds = app ? app->GetRemoteBool(abt + "_interstitialAdIsOpen" + suffix, false) : false;
  cdTime =
      static_cast<float>(app ? app->GetRemoteInt(abt + "_interstitialAdCdTime" + suffix, 50) : 50);
  const int startDelay =
      app ? app->GetRemoteInt(abt + "_interstitialAdStartDelay" + suffix, 240) : 240;
  Log("interstitial" + suffix + ": open " + (showAds ? "true" : "false") + ", cd " +
      std::to_string(static_cast<int>(cdTime)) + ", start delay " + std::to_string(startDelay));

  const double now = host::Time::realtimeSinceStartup();
  // With a start delay of 240 and a cooldown of 50, the first ad may show after 240 seconds. If it
  // closes at 300, watchTime becomes 350 and the next one must wait until after that.
  if (showAds && now > std::max(static_cast<double>(startDelay), static_cast<double>(watchTime))) {
    TrackParams params{{"ABT", abt},
                       {"ad_type", std::string("inter")},
                       {"ad_position", std::string(position)},
                       {"play_lev", ShowLevel()}};
    if (app->IsInterstitialAdAvailable()) {
      Track("zq_ad_show", params);
      std::weak_ptr<GameManager> self = Self();
      auto closed = std::make_shared<bool>(false);
      app->ShowInterstitialAd(
          [self, which, params, closed, callback = std::move(callback)]() mutable {
            if (std::exchange(*closed, true)) return;
            auto manager = self.lock();
            // The next allowed time is set before the callback runs, so a request made from inside
            // it is already held back. If the manager is gone, only the callback still runs.
            if (manager) {
              float now = static_cast<float>(host::Time::realtimeSinceStartup());
              if (which == 1) {
                manager->WatchInterstitialTime1 = now + manager->CdTime1;
              } else {
                manager->WatchInterstitialTime2 = now + manager->CdTime2;
              }
            }
            if (callback) callback(true);
            if (!manager) return;
            params.emplace_back("result", std::string("success"));
            manager->Track("zq_ad_show_end", params);
            manager->Track("zq_ad_show_end_inter_success", {{"ABT", AbtValue()}});
          });
      // The callback was moved into the closure above, so the call at the end of the function must
      // not be reached from here.
      return;
    }
    // Reported only when the policy allowed an ad and none was ready. A closed switch or a running
    // cooldown sends no event and just answers false.
    params.emplace_back("result", std::string("failed"));
    Track("zq_ad_show_end", params);
  }
  if (callback) callback(false);
}

// The click is tracked first, whatever follows. After that the caller gets Success or UserFail
// from the facade's answer, or Fail at once when there is no facade or no video ready.
void GameManager::WatchAds(WatchResult watchResult, EnumAdPosition adPos) {
  const std::string abt = AbtValue();
  TrackParams params{{"ABT", abt},
                     {"ad_type", std::string("rv")},
                     {"ad_position", EnumAdPositionName(adPos)},
                     {"play_lev", ShowLevel()}};
  Track("zq_ad_button_click", params);

  auto* app = Facade();
  if (app && app->IsIncentivizedAdAvailable()) {
    Track("zq_ad_show", params);
    std::weak_ptr<GameManager> self = Self();
    // The facade may answer more than once; the caller hears one result.
    auto answered = std::make_shared<bool>(false);
    app->ShowIncentivizedAd([self, params, answered, watchResult](bool rewarded) mutable {
      if (*answered) return;
      *answered = true;
      // Locked before the caller is told, so the manager stays alive through watchResult and the
      // tracking after it. When it is already gone, the caller still gets the result, but nothing
      // is tracked and no toast appears.
      auto manager = self.lock();
      if (rewarded) {
        Log("success");
        if (watchResult) watchResult(AdResult::Success);
        if (manager) manager->Track("zq_ad_show_end_rv_success", {{"ABT", AbtValue()}});
      } else {
        Log("userFail");
        if (watchResult) watchResult(AdResult::UserFail);
        if (manager) manager->ShowTips(GetText("@4001"));
      }
      if (!manager) return;
      params.emplace_back("result", std::string(rewarded ? "success" : "interrupt"));
      manager->Track("zq_ad_show_end", params);
    });
    return;
  }
  Log("Fail");
  if (watchResult) watchResult(AdResult::Fail);
  params.emplace_back("result", std::string("failed"));
  Track("zq_ad_show_end", params);
  ShowTips(GetText("@4001"));
}
