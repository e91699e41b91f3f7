/*
 * Runs the settings popup for both the home and the level: switches, agreement texts, purchase
 * restore and a debug panel. The channel's DifferenceTemplate and the remote flags decide which
 * rows appear; without a channel the rows that depend on it are hidden. The switches keep no state
 * here: a click writes to the sound service or the application, and ShowMarkers reads it back.
 * Restored purchases are checked against the saved marks before anything is granted. Closing is
 * delayed for the animation, and appearances_ keeps an old close from hiding a newer showing.
 */
#include "shop/ui_setting.h"

#include <algorithm>
#include <charconv>

#include "core/app/game_application.h"
#include "core/config/difference_template.h"
#include "core/config/discount_shop_template.h"
#include "core/config/level_template.h"
#include "core/config/string_template.h"
#include "core/config/tool_shop_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/scenes/loading_scene.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/ui/debug_tool.h"
#include "framework/ui/message_box.h"
#include "host/ascii.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/tween/ui_tweens.h"

using namespace popup_parts;

namespace {

// "{0}" of format replaced by value.
std::string Fill(std::string format, const std::string& value) {
  // Replaces the first "{0}" alone; a format without one comes back unchanged.
  const auto at = format.find("{0}");
  if (at != std::string::npos) format.replace(at, 3, value);
  return format;
}

// Null while no channel row is set, so each caller tests it. The manager keeps the ownership.
const DifferenceTemplate* Channel() {
  return GameManager::Instance().difference.get();
}

// The product identifier of a row for the app tag ("" for another tag).
template <class Row>
std::string ProductOf(const Row& row, const std::string& tag) {
  if (tag == "en_gp") return row.EN_GP_ProductId;
  if (tag == "en_ios") return row.EN_iOS_ProductId;
  return {};
}

// An empty id never matches. ProductOf returns one for an unknown app tag, so nothing is restored
// there.
bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return !id.empty() && std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

UISetting* UISetting::Create(host::Transform* trans) {
  if (auto* alive = Instance.get()) return alive;
  if (!trans) {
    host::Log::Warning("UISetting: no layer to show it on; not shown");
    return nullptr;
  }
  return CreatePopup(Instance, trans);
}

// With no optional row the frame is 550 high. Any row raises the base to 580, and quit and service
// add their own height: both together give 580 + 70 + 50 = 700, while privacy alone stays at 580.
float UISetting::FrameHeight(bool user, bool privacy, bool service, bool quit, bool health,
                             bool restore) {
  if (!(user || privacy || service || quit || health || restore)) return 550;
  return 580 + (quit ? 70.0f : 0.0f) + (service ? 50.0f : 0.0f);
}

void UISetting::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  // Must come before the height is computed: it shows or hides the user, privacy and service rows
  // whose activeSelf is read below.
  InitShow();
  Bind(ccSettingClose_Button(), this, &UISetting::OnClickCloseSetting);
  Bind(ccAudioOFF_Button(), this, &UISetting::OnClickAudioOff);
  Bind(ccAudioON_Button(), this, &UISetting::OnClickAudioOn);
  Bind(ccMusicOFF_Button(), this, &UISetting::OnClickMusicOff);
  Bind(ccMusicON_Button(), this, &UISetting::OnClickMusicOn);
  Bind(ccTapicOFF_Button(), this, &UISetting::OnClickTapicOff);
  Bind(ccTapicON_Button(), this, &UISetting::OnClickTapicOn);
  Bind(ccSettingShowAd_Button(), this, &UISetting::OnClickSettingButton);
  Bind(ccHeathTip_Button(), this, &UISetting::OnClickHeathTip);
  Bind(ccConfirm_Button(), this, &UISetting::OnClickHeathTipComfirm);
  Bind(ccSettingRestore_Button(), this, &UISetting::OnClickRestore);
  Bind(ccCheatingClose_Button(), this, &UISetting::OnClickCheatingClose);
  Bind(ccCheatingButtonAd_Button(), this, &UISetting::OnClickShowAdDebugger);
  Bind(ccCheatingButtonAddCrystal_Button(), this, &UISetting::OnClickAddCrystal);
  Bind(ccCheatingButtonAddGold_Button(), this, &UISetting::OnClickAddGold);
  Bind(ccCheatingButtonCGid_Button(), this, &UISetting::OnClickResetAbt);
  Bind(ccCheatingButtonCopyDeviceInfo_Button(), this, &UISetting::OnClickCopyDeviceInfo);
  Bind(ccUser_Button(), this, &UISetting::OnClickUser);
  Bind(ccPrivacy_Button(), this, &UISetting::OnClickPrivacy);
  Bind(ccJumpAppointLevel_Button(), this, &UISetting::OnClickJumpAppointLevel);
  Bind(ccSettingQuit_Button(), this, &UISetting::OnClickQuitBtn);
  SetText(ccSettingQuitText_Text(), RowText("@10016"));
  const auto* channel = Channel();
  Show(ccSettingQuit(), channel && channel->ShowQuitButton);
  Show(ccHeathTip(), channel && channel->ShowAgeNotice);
  Show(ccSettingRestore(), channel && channel->CanIap && channel->HasRestore);
  // The rows' own active flags are used, so the frame follows what was really switched on above,
  // including quit, health and restore.
  const float height = FrameHeight(
      ccUser()->activeSelf(), ccPrivacy()->activeSelf(), ccSettingCustomerService()->activeSelf(),
      ccSettingQuit()->activeSelf(), ccHeathTip()->activeSelf(), ccSettingRestore()->activeSelf());
  ccFrameTransform()->SetSizeDelta({kFrameWidth, height});
}

// Redraws the "OFF" buttons from the real state. Sound and music report being muted, vibration
// reports being on, hence the negation.
void UISetting::ShowMarkers() {
  Show(ccAudioOFF(), SampleSound2D::IsSoundEffectMute());
  Show(ccMusicOFF(), SampleSound2D::IsBackgroundMute());
  auto* app = GameApplication::Instance();
  Show(ccTapicOFF(), app && !app->IsTapticImpactOpened());
}

void UISetting::InitShow() {
  ShowMarkers();
  auto* app = GameApplication::Instance();
  // Hidden unless the remote flag "cheating" is on; this is the button whose taps lead to the
  // debug panel.
  Show(ccSettingShowAd(), app && app->GetRemoteBool("cheating", false));
  SetText(ccSettingVersion_Text(), Fill(RowText("@0202"), ABTestManager::abtValue()));
  const auto* channel = Channel();
  const bool service = channel && channel->ShowSupportEmail;
  Show(ccSettingCustomerService(), service);
  if (service) SetText(ccSettingCustomerService_Text(), RowText("@10007"));
  Show(ccPrivacy(), channel && channel->ShowPrivacyAgreeSetting);
  Show(ccUser(), channel && channel->ShowUserAgreeSetting);
}

void UISetting::UIAppear() {
  // Counted before anything else, so a close still waiting from the previous showing sees that it
  // is out of date.
  ++appearances_;
  UIPanel::UIAppear();
  InitShow();
  // IsGame selects the title here, so it must be set before the popup is shown.
  SetText(ccSettingText_Text(), RowText(IsGame ? "@0405" : "@0201"));
  SetButtonOn(ccSettingClose_Button(), true);
}

void UISetting::OnClickCloseSetting() {
  SetButtonOn(ccSettingClose_Button(), false);
  DisAppear();
}

void UISetting::DisAppear() {
  SetAnimatorTrigger("stop");
  host::Handle<UISetting> self(this);
  const int shown = appearances_;
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self, shown] {
        auto* popup = self.get();
        // If showing 1 is closed and the popup is opened again within kHideDelay, appearances_ is
        // 2 while shown is 1, and the late hide is dropped.
        if (!popup || popup->appearances_ != shown) return;
        popup->UIPanel::DisAppear();
        popup->gameObject()->SetActive(false);
      },
      "delaydo");
}

// --- Switches ----------------------------------------------------------------

void UISetting::SoundSwitch(bool isOpened) {
  // The value goes straight to the mute setter, so true silences the effects; MusicSwitch below
  // does the same for the music.
  SampleSound2D::SetIsSoundEffectMute(isOpened);
}
void UISetting::MusicSwitch(bool isOpened) {
  SampleSound2D::SetIsBackgroundMute(isOpened);
}
void UISetting::TapicSwitch(bool isOpened) {
  // The opposite sense of the two switches above: true turns vibration on.
  if (auto* app = GameApplication::Instance()) app->SetIsTapticImpactOpened(isOpened);
}

// The handlers are named after the state the button shows, not the one it leads to: tapping "ON"
// switches the sound off.
void UISetting::OnClickAudioOn() {
  SoundSwitch(true);
  DebugTool::Instance()->Log("关闭音效");
  // Called after the switch, because the marker is taken from the stored state.
  ShowMarkers();
}
void UISetting::OnClickAudioOff() {
  SoundSwitch(false);
  DebugTool::Instance()->Log("开启音效");
  ShowMarkers();
}
void UISetting::OnClickMusicOn() {
  MusicSwitch(true);
  DebugTool::Instance()->Log("关闭音乐");
  ShowMarkers();
}
void UISetting::OnClickMusicOff() {
  MusicSwitch(false);
  DebugTool::Instance()->Log("开启音乐");
  ShowMarkers();
}
void UISetting::OnClickTapicOn() {
  // False switches vibration off, whereas the sound and music handlers pass true for the same
  // result.
  TapicSwitch(false);
  DebugTool::Instance()->Log("关闭震动");
  ShowMarkers();
}
void UISetting::OnClickTapicOff() {
  TapicSwitch(true);
  DebugTool::Instance()->Log("开启震动");
  ShowMarkers();
}

// --- Rows ------------------------------------------------------------------------

void UISetting::OnClickUser() {
  const auto* channel = Channel();
  if (channel && channel->UserAgreeInfo) MessageBox::Create(channel->UserAgreeInfo->text);
}

void UISetting::OnClickPrivacy() {
  const auto* channel = Channel();
  if (channel && channel->PrivacyAgreeInfo) MessageBox::Create(channel->PrivacyAgreeInfo->text);
}

void UISetting::OnClickQuitBtn() {
  if (auto* app = GameApplication::Instance()) app->QuitApp();
}

void UISetting::OnClickHeathTip() {
  Show(ccHealthTipsPoint(), true);
}

void UISetting::OnClickHeathTipComfirm() {
  Show(ccHealthTipsPoint(), false);
}

void UISetting::OnClickRestore() {
  Restore();
}

// Asks the platform for earlier purchases and runs callback after they have been granted. When the
// restore cannot start, callback is not called, so a caller must not wait for it.
void UISetting::Restore(std::function<void()> callback) {
  auto* app = GameApplication::Instance();
  // Switched off remotely the platform never answers: nothing happens.
  if (!app || !app->CanIapByRemote) return;
  SetButtonOn(ccSettingRestore_Button(), false);
  host::Handle<UISetting> self(this);
  app->IapRestore(
      [self, callback](const std::vector<std::string>& ids, const std::vector<std::string>&) {
        // Done before the popup is looked up, so the purchases are restored even if the popup has
        // gone in the meantime.
        GrantRestored(ids);
        if (auto* popup = self.get()) SetButtonOn(popup->ccSettingRestore_Button(), true);
        if (callback) callback();
      });
}

// Grants what the restored ids cover and the save does not yet record. Each grant writes its mark,
// so restoring twice adds the goods once. Static data and the save are enough for it; no popup is
// needed.
void UISetting::GrantRestored(const std::vector<std::string>& ids) {
  auto& data = PlayerData::Instance();
  auto* app = GameApplication::Instance();
  const std::string tag = app ? host::AsciiLower(app->appTag()) : std::string();
  if (auto row = DiscountShopTemplate::Tem("SaleStore")) {
    if (Holds(ids, ProductOf(*row, tag)) && !data.HaveDiscountGoods(row->key)) {
      data.AddCrystal(row->Drill, "", true);
      data.AddTipsTool(row->TipsCount);
      data.AddUndoTool(row->UndoCount);
      data.AddRemapTool(row->RemapCount);
      data.AddDiscountGoods(row->key);
      data.SetUnLimitTimeSpan(row->UnlimitLifeTime);
      // The home bar shows the unlimited time and the bundle's entry, so both are updated at once
      // when the home is running.
      if (auto* home = SceneLinks::Home()) {
        home->RefreshTime();
        home->SetTimeLimitLeft(static_cast<float>(data.GetUnLimitTimeSpan()));
        Show(home->ccDiscountShopPoint(), false);
      }
    }
  }
  for (const auto& [key, row] : ToolShopTemplate::Dic()) {
    // Skips packages that are not among the restored ids and those already recorded as bought.
    if (!Holds(ids, ProductOf(*row, tag)) || data.HasBuyToolPackage(row->key)) continue;
    if (row->ToolType == "Tips")
      data.AddTipsTool(row->TipsCount);
    else if (row->ToolType == "Undo")
      data.AddUndoTool(row->UndoCount);
    else if (row->ToolType == "Remap")
      data.AddRemapTool(row->RemapCount);
    // The mark that HasBuyToolPackage tests above; without it each restore would add the tools
    // again.
    data.SaveBuyToolGoods(row->key);
  }
  // The result tells whether the platform returned any id, even if all of them were granted
  // before.
  GameManager::Instance().Track("restoreClick",
                                {{"ABT", ABTestManager::abtValue()}, {"result", !ids.empty()}});
}

// --- Debug panel -------------------------------------------------------------------

void UISetting::OnClickSettingButton() {
  ++Count;
  if (auto* version = ccSettingVersion_Text()) {
    // Stops a flash still running from the last tap, so that two tweens do not set the colour at
    // the same time.
    versionFlash_.Kill();
    host::Handle<UISetting> self(this);
    versionFlash_ = host::tween::ColorTo(*version, {1, 0, 0, 1}, 0.2f).OnComplete([self] {
      auto* popup = self.get();
      auto* text = popup ? popup->ccSettingVersion_Text() : nullptr;
      // Fades back to grey and is kept in the same member, so the next tap can stop this half too.
      if (text) popup->versionFlash_ = host::tween::ColorTo(*text, {0.7f, 0.7f, 0.7f, 1}, 0.2f);
    });
  }
  // Count is not reset here, so once the limit is reached each further tap opens the panel again.
  if (Count >= kDebugTaps) Show(ccCheatingPoint(), true);
}

void UISetting::OnClickCheatingClose() {
  Show(ccCheatingPoint(), false);
}

void UISetting::OnClickShowAdDebugger() {
  if (auto* app = GameApplication::Instance()) app->ShowAdDebugger();
}

void UISetting::OnClickAddCrystal() {
  PlayerData::Instance().AddCrystal(10000, "cheat", true);
  // An open home scene shows the new total at once; in a level there is no home and the counter is
  // left alone.
  if (auto* home = SceneLinks::Home()) home->UpdateRes_Crystal(0);
}

void UISetting::OnClickAddGold() {
  PlayerData::Instance().AddGold(10000, "cheat", true);
  if (auto* home = SceneLinks::Home()) home->UpdateRes_Gold(0);
}

// Overwrites the stored test group with the next of 0, 1 and 2. The tip tells the user that the
// change takes effect after a restart.
void UISetting::OnClickResetAbt() {
  auto* engine = host::Engine::Instance();
  if (!engine) return;
  auto& prefs = engine->prefs();
  const std::string key = "abtest_" + ABTestManager::autoName();
  auto& manager = GameManager::Instance();
  // Only an existing entry is replaced; without one the tip says that the function cannot be used.
  if (!prefs.HasKey(key)) {
    manager.ShowTips("没有abt数据无法使用该功能");
    return;
  }
  prefs.SetInt(key, AbtTempValue);
  prefs.Save();
  manager.ShowTips(Fill("当前随机的配置为{0}组重启后生效", std::to_string(AbtTempValue)));
  // Advanced after the tip, which has to name the value just stored. After 2 comes (2 + 1) % 3 =
  // 0.
  AbtTempValue = (AbtTempValue + 1) % 3;
}

void UISetting::OnClickCopyDeviceInfo() {
  if (auto* app = GameApplication::Instance()) app->WriteText2Pasteboard(app->deviceInfo());
}

void UISetting::OnClickJumpAppointLevel() {
  // Hidden at once, without the closing animation.
  Show(ccCheatingPoint(), false);
  // The popup is hidden before the input is checked, so a wrong number also leaves it closed, with
  // just the tip. The base DisAppear is called directly to skip the delayed close of this class.
  gameObject()->SetActive(false);
  UIPanel::DisAppear();
  auto& manager = GameManager::Instance();
  const std::string input = ccInputFieldJumpAppointLevel_InputField()
                                ? ccInputFieldJumpAppointLevel_InputField()->text()
                                : std::string();
  int level = 0;
  auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), level);
  // The whole text has to be one number: "12" passes, "12a" stops early, and an empty or too large
  // entry is refused too.
  if (input.empty() || error != std::errc() || end != input.data() + input.size()) {
    manager.ShowTips("请输入正确的关卡");
    return;
  }
  // "-3" parses as a number but is stopped here, as is a level without a row in LevelTemplate.
  if (level < 1 || !LevelTemplate::Tem(std::to_string(level))) {
    manager.ShowTips("输入的关卡不存在");
    return;
  }
  // Set before the scene change, so the level is in the player's data when the game scene loads.
  PlayerData::Instance().SetLevel(level);
  LoadingScene::GotoScene("GameScene", "LoadingScene");
}
