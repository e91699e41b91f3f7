/*
 * Runs a reward wheel whose outcome is settled before the disc moves. A tap on the spin button
 * disables both buttons and asks for a rewarded video; its success leads through OnVideo to Spin,
 * which grants the prize, saves the new index and only then starts the turn. SpinDone follows when
 * the turn ends and is show alone: effects, icon flights and, after the celebration, either
 * working buttons again or the close after the last prize. The saved turntable index ties these
 * steps together: it counts the prizes won, so the next one is always index + 1. Delayed and ad
 * callbacks hold handles, since the wheel may be destroyed before they run.
 */
#include "shop/ui_turn_table.h"

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/ui/debug_tool.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/tween/transform_tweens.h"
#include "shop/offer_parts.h"

using namespace popup_parts;

namespace {

// The same for each kind of prize; the amount won does not change it.
constexpr int kIconsPerFlight = 10;

// Null without an engine. firstEnter then answers true and SetFirstEnter stores nothing.
host::Prefs* Store() {
  auto* engine = host::Engine::Instance();
  return engine ? &engine->prefs() : nullptr;
}

}  // namespace

bool UITurnTable::firstEnter() {
  auto* prefs = Store();
  return !prefs || prefs->GetInt(kFirstEnterKey, 0) == 0;
}

// The stored number is the reverse of value: false writes 1, so that a missing key, read as 0,
// still means a first visit.
void UITurnTable::SetFirstEnter(bool value) {
  auto* prefs = Store();
  if (!prefs) return;
  prefs->SetInt(kFirstEnterKey, value ? 0 : 1);
  prefs->Save();
}

// Only makes or finds the wheel; the caller opens it with UIAppear. A closed wheel is merely
// deactivated, so while it lives the same object comes back with its slots and done marks.
UITurnTable* UITurnTable::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = offer_parts::HomePopLayerFor("UITurnTable");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UITurnTable::OfferByItself() {
  auto& manager = GameManager::Instance();
  auto main = manager.GetMainTemplate();
  // Without the config row the threshold is 0, so a missing row does not hold the offer back.
  const int openRollLv = main && main->OrchidPara ? main->OrchidPara->OpenRollLv : 0;
  if (PlayerData::Instance().GetShowLevel() < openRollLv) return;
  auto* wheel = Create();
  if (!wheel) return;
  wheel->UIAppear();
  // Set only once a wheel exists, so a call that finds no popup layer leaves the offer unmarked.
  // The flag is not read here; a caller that wants one offer per run has to test it first.
  manager.IsPopOutRoll = true;
  manager.Track("zq_turn_intype", {{"ABT", ABTestManager::abtValue()}, {"type", std::int32_t{0}}});
}

void UITurnTable::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  if (!ccButtonClose_Button() || !ccMiddleBg_Button() || !ccLeftCount_Text())
    return FailInit("\"ButtonClose\" and \"MiddleBg\" need a Button, \"LeftCount\" a Text");
  auto* model = ccItemModel_RollItem();
  if (!model) return FailInit("its slot template \"ItemModel\" needs a RollItem");
  Bind(ccButtonClose_Button(), this, &UITurnTable::OnClickClose);
  Bind(ccMiddleBg_Button(), this, &UITurnTable::OnClickRoll);
  auto* slots = ccItemModel()->parent();
  // One slot per table row, filed under the spin that wins it. PrizeRound has to be unique: with a
  // duplicate both copies would show, but the map would keep only the later one.
  for (const auto& [key, row] : TurnTableTemplate::Dic()) {
    auto* copy = host::GameObject::Clone(*ccItemModel(), slots);
    auto* item = copy->GetComponent<RollItem>();
    item->InitRollItemInfo(row);
    copy->SetActive(true);
    RollItemDic[row->PrizeRound] = item;
  }
  SetText(ccLeftCount_Text(), LeftCountText());
}

std::string UITurnTable::LeftCountText() {
  std::string format = RowText("@3035");
  const auto at = format.find("{0}");
  // With 2 prizes won the text shows 6 - 2 = 4. A format without "{0}" is returned unchanged.
  const int left = kPrizes - PlayerData::Instance().GetTurnTableIndex();
  if (at != std::string::npos) format.replace(at, 3, std::to_string(left));
  return format;
}

// Null when no row has this round or when the slot object is gone, so callers must check.
RollItem* UITurnTable::Slot(int prize) {
  auto it = RollItemDic.find(prize);
  return it == RollItemDic.end() ? nullptr : it->second.get();
}

void UITurnTable::SetButtonsOn(bool on) {
  SetButtonOn(ccMiddleBg_Button(), on);
  SetButtonOn(ccButtonClose_Button(), on);
}

void UITurnTable::UIAppear() {
  // The first visit opens without an interstitial; OnClickClose plays one at its end instead.
  // Later visits have it here and none on closing.
  if (!firstEnter()) GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_enter_turntable);
  ++appearances_;
  UIPanel::UIAppear();
  SetButtonOn(ccButtonClose_Button(), true);
  GameManager::PlaySoundEffect("1008");
}

void UITurnTable::OnClickClose() {
  if (firstEnter()) {
    SetFirstEnter(false);
    GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_close_turntable);
  }
  // Stops a second tap during the hide delay; UIAppear switches the button on again.
  SetButtonOn(ccButtonClose_Button(), false);
  DisAppear();
}

void UITurnTable::DisAppear() {
  UIPanel::DisAppear();
  SetAnimatorTrigger("stop");
  host::Handle<UITurnTable> self(this);
  // The hide applies only to the appearance it was queued for. Closed at count 1 and reopened
  // before the delay ends, the count is 2 and the old hide does nothing.
  const int shown = appearances_;
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self, shown] {
        auto* wheel = self.get();
        if (wheel && wheel->appearances_ == shown) wheel->gameObject()->SetActive(false);
      },
      "delaydo");
}

void UITurnTable::OnClickRoll() {
  // Off before the video is requested, so a second tap cannot start another video or close the
  // wheel mid-spin. Each early way out has to switch them on again.
  SetButtonsOn(false);
  GameManager::PlaySoundEffect("1022");
  if (PlayerData::Instance().GetTurnTableIndex() >= kPrizes) {
    DebugTool::Instance()->Log("你已经获取到所有奖励KEY");
    SetButtonsOn(true);
    return;
  }
  host::Handle<UITurnTable> self(this);
  GameManager::Instance().WatchAds(
      [self](AdResult result) {
        if (auto* wheel = self.get()) return wheel->OnVideo(result);
        // The wheel went with its scene: the watched video's prize is still given.
        if (result != AdResult::Success) return;
        auto& data = PlayerData::Instance();
        const int next = data.GetTurnTableIndex() + 1;
        // The same grant and index step as Spin, without slots or animation. The index moves only
        // when a row for the next round is found.
        for (const auto& [key, row] : TurnTableTemplate::Dic()) {
          if (row->PrizeRound != next) continue;
          Grant(*row);
          data.SetTurnTableIndex(next);
          return;
        }
      },
      EnumAdPosition::Turntable);
}

void UITurnTable::OnVideo(AdResult result) {
  if (result != AdResult::Success) {
    host::Log::Info(std::string(AdResultName(result)));
    SetButtonsOn(true);
    return;
  }
  Spin();
}

// Touches only the save data, so it also works when no wheel exists. It does not move the index;
// each caller does that right after.
void UITurnTable::Grant(const TurnTableTemplate& row) {
  auto& data = PlayerData::Instance();
  switch (row.RewardType) {
    case RewardType::drill:
      data.AddCrystal(row.RewardCount, "turntable", false);
      break;
    case RewardType::heart:
      data.SetUnLimitTimeSpan(row.RewardCount);
      break;
    case RewardType::money:
      data.AddGold(row.RewardCount, "turntable", false);
      break;
    case RewardType::remap:
      data.AddRemapTool(row.RewardCount);
      break;
    case RewardType::tips:
      data.AddTipsTool(row.RewardCount);
      break;
    default:
      break;
  }
}

void UITurnTable::Spin() {
  auto& data = PlayerData::Instance();
  // With n = 2 saved, this spin wins the slot of round 3, saves 3 and the label then shows 3 left.
  const int n = data.GetTurnTableIndex();
  auto* slot = Slot(n + 1);
  if (!slot || !slot->_TurnTableTemplate) {
    host::Log::Error("UITurnTable: no prize for spin " + std::to_string(n + 1));
    SetButtonsOn(true);
    return;
  }
  const auto& row = *slot->_TurnTableTemplate;
  Grant(row);
  // Granted and saved before the turn starts, so leaving the scene mid-spin costs the player only
  // the animation.
  data.SetTurnTableIndex(n + 1);
  GameManager::Instance().Track("zq_turn_click", {{"ABT", ABTestManager::abtValue()},
                                                  {"item_id", row.key},
                                                  {"item_nub", std::int32_t{row.RewardCount}},
                                                  {"spin_num", std::int32_t{n + 1}}});
  SetText(ccLeftCount_Text(), LeftCountText());
  host::Handle<UITurnTable> self(this);
  const int prize = n + 1;
  // Index 1 ends at 60 - 5460 = -5400, fifteen whole turns; Index 2 ends 60 degrees short of that,
  // at -5340.
  host::tween::RotateZ(*ccInnerTransform(), StopAngle(slot->Index), kTurnTime)
      .SetEase(host::tween::Ease::InOutCubic)
      .OnComplete([self, prize] {
        if (auto* wheel = self.get()) wheel->SpinDone(prize);
      });
}

// Grants nothing, as Spin has already done so. The prize number is passed in because the saved
// index has moved on by now.
void UITurnTable::SpinDone(int prize) {
  auto* home = SceneLinks::Home();
  auto* slot = Slot(prize);
  if (!slot || !slot->_TurnTableTemplate) return;
  const auto& row = *slot->_TurnTableTemplate;
  auto& manager = GameManager::Instance();
  offer_parts::PlayEffect("Effect/unlock", home ? home->ccUITopLayerTransform() : nullptr, 4);
  GameManager::PlaySoundEffect("1008");
  host::Handle<UITurnTable> self(this);
  switch (row.RewardType) {
    case RewardType::drill:
      FlyDrill();
      // Captures nothing of the wheel, so it does not depend on the wheel being alive.
      manager.DelayDoAction(
          1, [] { GameManager::Instance().UpgradeResItem(1); }, "delaydo");
      break;
    case RewardType::heart:
      FlyHeart();
      if (home)
        home->SetTimeLimitLeft(static_cast<float>(PlayerData::Instance().GetUnLimitTimeSpan()));
      break;
    case RewardType::money:
      FlyMoney();
      manager.DelayDoAction(
          1, [] { GameManager::Instance().UpgradeResItem(1); }, "delaydo");
      break;
    case RewardType::remap:
    case RewardType::tips:
      FlyTool(row.RewardType);
      // Undoes what WaitFly did to the Play button. The home is looked up afresh because the scene
      // may have changed during the wait. On the last prize this must come before the wheel is
      // hidden, or the button would vanish with it.
      manager.DelayDoAction(
          kCelebrateTime,
          [] {
            // The Play button goes back to its holder, usable again.
            auto* scene = SceneLinks::Home();
            auto* play = scene ? scene->ccGameButtonTransform() : nullptr;
            auto* holder = scene ? scene->ccGameButtonPointTransform() : nullptr;
            if (!play || !holder) return;
            play->SetParent(holder, true);
            play->SetAsLastSibling();
            SetButtonOn(play->gameObject()->GetComponent<host::ui::Button>(), true);
          },
          "delaydo");
      break;
    default:
      break;
  }
  Show(slot->Obj_Finish(), true);
  manager.DelayDoAction(
      kCelebrateTime, this,
      [self, prize] {
        auto* wheel = self.get();
        if (!wheel) return;
        // Prizes 1 to 5 give the buttons back for another spin. Prize 6 leaves them off, removes
        // the home entry and closes the wheel.
        if (prize < kPrizes) return wheel->SetButtonsOn(true);
        auto* scene = SceneLinks::Home();
        if (scene) Show(scene->ccRollPoint(), false);
        offer_parts::PlayEffect("Effect/finish", scene ? scene->ccUITopLayerTransform() : nullptr,
                                10);
        GameManager::PlaySoundEffect("1006");
        wheel->DisAppear();
      },
      "delaydo");
}

void UITurnTable::FlyDrill() {
  WaitFly(ccFlyPoint(), 2, RewardType::None);
}
void UITurnTable::FlyHeart() {
  WaitFly(ccFlyPoint(), 1, RewardType::None);
}
void UITurnTable::FlyMoney() {
  WaitFly(ccFlyPoint(), 3, RewardType::None);
}
void UITurnTable::FlyTool(RewardType rewardType) {
  WaitFly(ccFlyPoint(), 4, rewardType);
}

void UITurnTable::WaitFly(host::GameObject* objFly, int type, RewardType rewardType) {
  auto* home = SceneLinks::Home();
  if (!objFly || !home) return;
  auto& root = transform();
  host::Transform* target = nullptr;
  switch (type) {
    case 1:
      target = home->HeartIconTransform();
      offer_parts::LandingPoint(root, target, true);
      break;
    case 2:
      target = home->ccDrillIconTransform();
      offer_parts::LandingPoint(root, target, true);
      break;
    case 3:
      target = home->ccMoneyIconTransform();
      offer_parts::LandingPoint(root, target, true);
      break;
    case 4:
      // The Play button waits under the wheel until the celebration ends.
      target = home->ccGameButtonTransform();
      // The button stays disabled under this root until the delayed step in SpinDone returns it,
      // so any new caller of FlyTool must queue the same return.
      if (target) {
        target->SetParent(&root, true);
        SetButtonOn(target->gameObject()->GetComponent<host::ui::Button>(), false);
      }
      break;
    default:
      return;
  }
  const char* icon = type == 1                         ? "UI/Prefabs/HeartIconFly"
                     : type == 2                       ? "UI/Prefabs/DrillIconFly"
                     : type == 3                       ? "UI/Prefabs/MoneyIconFly"
                     : rewardType == RewardType::tips  ? "UI/Prefabs/ToolTipsFly"
                     : rewardType == RewardType::remap ? "UI/Prefabs/ToolRemapFly"
                                                       : nullptr;
  if (!icon) return;
  // The start is FlyPoint's local position, which is only right inside FlyPoint's own parent;
  // hence the icons are launched in that space.
  auto* space = objFly->transform().parent();
  IconBurst::Launch(
      {icon, space, objFly->transform().localPosition(), target, kIconsPerFlight, true});
}
