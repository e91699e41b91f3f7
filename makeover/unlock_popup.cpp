/*
 * Runs the shared flow of an unlock popup, with the item, the recording and the follow-up supplied
 * by virtual methods. Each UIAppear switches the buy and video buttons on and fills in the current
 * item again. Buying and watching a video both end in recording the key, refreshing the home's
 * icons and confirming. A video's result can arrive after the popup was shown again or destroyed,
 * so that path carries its own copies of what it needs.
 */
#include "makeover/unlock_popup.h"

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_openers.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/ui/tessel_atlas.h"
#include "host/handle.h"
#include "host/log.h"
#include "makeover/choice_home.h"

using namespace popup_parts;

void UnlockPopup::Init() {
  UIPanel::Init();
  const char* icon[] = {IconName()};
  // Kept in a variable instead of returning at once, so the icon node is checked too even when a
  // shared node is missing.
  const bool shared = RequireNodes(kTemplateNodes);
  if (!RequireNodes(icon) || !shared) return;
  if (!NuboUtils::FindComponent<host::ui::Image>(gameObject(), IconName()))
    return FailInit(std::string("the object \"") + IconName() + "\" has no Image");
  Bind(ccButtonClose_Button(), this, &UnlockPopup::OnClickClose);
  Bind(ccButtonFree_Button(), this, &UnlockPopup::OnClickAd);
  Bind(ccButtonBuy_Button(), this, &UnlockPopup::OnClickBuy);
  ShowItem();
}

host::Transform* UnlockPopup::HomeLayer(const char* popup) {
  auto* layer = HomePopLayer();
  if (!layer) host::Log::Warning(std::string(popup) + ": the home scene is not running; not shown");
  return layer;
}

void UnlockPopup::SetButtons(bool on) {
  SetButtonOn(ccButtonFree_Button(), on);
  SetButtonOn(ccButtonBuy_Button(), on);
}

void UnlockPopup::ShowItem() {
  if (!HasItem()) return;
  auto item = CurrentItem();
  if (auto* image = NuboUtils::FindComponent<host::ui::Image>(gameObject(), IconName()))
    image->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::DressUpIcon, item.icon));
  SetText(ccCostNumber_Text(), std::to_string(item.price));
}

void UnlockPopup::UIAppear() {
  UIPanel::UIAppear();
  ++shown_;
  SetButtons(true);
  if (auto* bar = SceneLinks::ResBar()) bar->UI_InResPoint();
  GameManager::PlaySoundEffect("1004");
  Show(ccshine(), true);
  ShowItem();
}

void UnlockPopup::DisAppear() {
  Show(ccshine(), false);
  if (auto* bar = SceneLinks::ResBar()) bar->UI_OutResPoint();
  HideAfterStop();
}

void UnlockPopup::OnClickClose() {
  if (InterstitialOnClose())
    GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_close_ads_goods);
  DisAppear();
}

void UnlockPopup::OnClickAd() {
  if (!HasItem()) return;
  SetButtons(false);
  // Key and recorder are taken before the video starts, because the current item may be a
  // different one when the result arrives. The recorder is a plain function pointer, so it can be
  // called without the popup.
  const auto key = CurrentItem().key;
  const auto record = RecordUnlock();
  host::Handle<UnlockPopup> self(this);
  const int shown = shown_;
  GameManager::Instance().WatchAds(
      [self, shown, key, record](AdResult result) {
        auto* popup = self.get();
        // If the video began in showing 3 and the popup is now in showing 4, the numbers differ:
        // the old result leaves the new showing's buttons and item alone.
        if (popup && popup->shown_ == shown) return popup->OnVideoResult(result, key, record);
        // The unlock is the player's even when the popup moved on or went
        // with its scene.
        if (result == AdResult::Success) record(key);
      },
      EnumAdPosition::DressUnLock);
}

void UnlockPopup::OnVideoResult(AdResult result, const std::string& key, Recorder record) {
  if (result != AdResult::Success) {
    host::Log::Info(std::string(AdResultName(result)));
    SetButtons(true);
    return;
  }
  // Recorded before RefreshIcons, so the refresh can already find the key in the unlocked list.
  record(key);
  if (auto* home = ChoiceHome::Running()) {
    RefreshIcons(*home);
    Confirm(*home);
  }
  DisAppear();
  TrackUnlock(key, "ads");
}

void UnlockPopup::OnClickBuy() {
  if (!HasItem()) return;
  auto item = CurrentItem();
  auto& data = PlayerData::Instance();
  if (!data.IsCrystalEnough(item.price)) {
    // At this point nothing has been paid or recorded, so the popup can simply close and hand
    // over.
    DisAppear();
    PopupOpeners::Open(PopupId::UIGetRes, BeforeUI());
    return;
  }
  // Stays off through the 2 s wait below, so the same showing can't charge twice.
  SetButtons(false);
  FlyCrystal();
  data.CostCrystal(item.price, CrystalMethod());
  // Recorded right after the payment and not in the delayed action, so leaving the scene during
  // the wait doesn't lose the item.
  RecordUnlock()(item.key);
  if (auto* home = ChoiceHome::Running()) RefreshIcons(*home);
  host::Handle<UnlockPopup> self(this);
  GameManager::Instance().DelayDoAction(
      kPaidCloseDelay, this,
      [self] {
        // The popup may be destroyed during the wait; then there is nothing left to close or
        // confirm.
        auto* popup = self.get();
        if (!popup) return;
        popup->DisAppear();
        if (auto* home = ChoiceHome::Running()) popup->Confirm(*home);
      },
      "delaydo");
  TrackUnlock(item.key, "drill");
}

void UnlockPopup::FlyCrystal() {
  auto* bar = SceneLinks::ResBar();
  auto* source = bar ? bar->CrystalFlyStartTransform() : nullptr;
  // The start is a local position, which has meaning only in the space of the source's parent.
  if (!source || !source->parent()) return;
  IconBurst::Launch({"UI/Prefabs/DrillIconFly", source->parent(), source->localPosition(),
                     ccResImageTransform(), kFlyingCrystals, false});
}
