#pragma once
// The settings popup of the home scene: the sound, music and vibration
// switches, the title, the version and A/B text, and the rows the channel's
// feature row shows (quit, the health notice, restore purchases, the
// customer-service line, the agreements). Restore asks the platform for the
// player's earlier purchases and grants the sale bundle and the tool packs
// not yet recorded. Where the remote parameter "cheating" is on, nine taps
// on the debug entry open the debug panel (ad debugger, crystals and gold,
// the stored A/B group, the device information, a level jump).
//
// Template "UI/Prefabs/UISetting": "Frame", "SettingText", "SettingClose",
// the switch buttons "AudioON"/"AudioOFF", "MusicON"/"MusicOFF",
// "TapicON"/"TapicOFF" (each "OFF" over its "ON", shown while the setting
// is off), "SettingVersion", "SettingShowAd", the rows "SettingQuit" (with
// "SettingQuitText"), "HeathTip", "SettingRestore",
// "SettingCustomerService", "User", "Privacy"; the health notice
// "HealthTipsPoint" with "Confirm"; the debug panel "CheatingPoint" with
// "CheatingClose", "CheatingButtonAd", "CheatingButtonAddCrystal",
// "CheatingButtonAddGold", "CheatingButtonCGid",
// "CheatingButtonCopyDeviceInfo", "JumpAppointLevel" and the input field
// "InputFieldJumpAppointLevel".
#include <functional>
#include <string>
#include <vector>

#include "core/ui/ui_panel.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/handle.h"
#include "host/tween/tween.h"
#include "host/ui/button.h"
#include "host/ui/input_field.h"
#include "host/ui/text.h"
#include "screen_names/UISetting.h"

class UISetting : public UIPanel {
 public:
  HOST_COMPONENT(UISetting)

  static constexpr int kDebugTaps = 9;
  static constexpr float kFrameWidth = 532;

  // Made on the first call under trans; later calls return it (trans ignored).
  static UISetting* Create(host::Transform* trans);
  static inline utils_host::RunHandle<UISetting> Instance;

  void UIAppear() override;
  void DisAppear() override;
  void InitShow();

  void OnClickCloseSetting();
  void OnClickAudioOff();
  void OnClickAudioOn();
  void OnClickMusicOff();
  void OnClickMusicOn();
  void OnClickTapicOff();
  void OnClickTapicOn();
  void OnClickSettingButton();
  void OnClickHeathTip();
  void OnClickHeathTipComfirm();
  void OnClickRestore();
  void OnClickUser();
  void OnClickPrivacy();
  void OnClickQuitBtn();
  void OnClickCheatingClose();
  void OnClickShowAdDebugger();
  void OnClickAddCrystal();
  void OnClickAddGold();
  void OnClickResetAbt();
  void OnClickCopyDeviceInfo();
  void OnClickJumpAppointLevel();

  // true mutes the sound effects, the music; true switches vibration on.
  void SoundSwitch(bool isOpened);
  void MusicSwitch(bool isOpened);
  void TapicSwitch(bool isOpened);
  // Restores earlier purchases; callback runs after the grants.
  void Restore(std::function<void()> callback = {});
  // The grants of a restore reply's product identifiers, and its event.
  static void GrantRestored(const std::vector<std::string>& ids);

  // The frame's height for the rows shown.
  static float FrameHeight(bool user, bool privacy, bool service, bool quit, bool health,
                           bool restore);

  int Count = 0;
  bool IsGame = false;
  int AbtTempValue = 0;

  TEMPLATE_NODES(UISetting)

 protected:
  void Init() override;
  bool LocalizesInactiveTexts() const override { return true; }

 private:
  void ShowMarkers();

  int appearances_ = 0;  // so a hide due after a new appearance is dropped
  host::tween::Tween versionFlash_;
};
