// The settings popup: its rows and frame per channel, the switches, purchase
// restore, the debug entry and panel, and the level jump.
#include <gtest/gtest.h>

#include "core/config/difference_template.h"
#include "core/config/tool_shop_template.h"
#include "core/save/player_data.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/sound/sample_sound_2d.h"
#include "shop/testing/shop_test_support.h"
#include "shop/ui_setting.h"

namespace {

class SettingsTest : public shop_testing::OfferRun {
 protected:
  // Returns null if creation fails, without ending the test, so callers assert on it. The popup is
  // placed on the home's popup layer and given one frame to run.
  UISetting* Open() {
    auto* popup = UISetting::Create(&offerHome->pop->transform());
    EXPECT_NE(popup, nullptr);
    if (popup) popup->UIAppear();
    engine().Step();
    return popup;
  }
  // A restore whose reply names these products.
  void RestoreWith(UISetting* popup, const std::vector<std::string>& products) {
    // The order matters: the request first, then a callback for each product, then the finish, and
    // a frame before the caller checks the grants.
    popup->Restore();
    // A reply is the product and its order joined by "#%#", as in
    // "com.tiletown.gp.tips02#%#order-com.tiletown.gp.tips02".
    for (const auto& p : products) app->callback_restoreTransaction(p + "#%#order-" + p);
    app->callback_restoreFinished();
    engine().Step();
  }
};

TEST_F(SettingsTest, TheFrameFitsTheRowsTheChannelShows) {
  // The flags are user agreement, privacy, support email, quit, age notice and restore. With none
  // the frame is 550 high; both agreements together add 30, the support email alone adds 80, and
  // quit with the age notice adds 100.
  EXPECT_EQ(UISetting::FrameHeight(false, false, false, false, false, false), 550);
  EXPECT_EQ(UISetting::FrameHeight(true, true, false, false, false, false), 580);
  EXPECT_EQ(UISetting::FrameHeight(false, false, true, false, false, false), 630);
  EXPECT_EQ(UISetting::FrameHeight(false, false, false, true, true, false), 650);
  EXPECT_EQ(UISetting::FrameHeight(true, false, true, true, false, true), 700);

  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  const auto& channel = *GameManager::Instance().difference;
  // The expected rows are read from the running channel's own settings, so the test holds for
  // whichever channel is loaded.
  EXPECT_EQ(popup->ccUser()->activeSelf(), channel.ShowUserAgreeSetting);
  EXPECT_EQ(popup->ccPrivacy()->activeSelf(), channel.ShowPrivacyAgreeSetting);
  EXPECT_EQ(popup->ccSettingQuit()->activeSelf(), channel.ShowQuitButton);
  EXPECT_EQ(popup->ccHeathTip()->activeSelf(), channel.ShowAgeNotice);
  // The restore row needs two flags: a channel that sells but has no restore, or the reverse,
  // hides it.
  EXPECT_EQ(popup->ccSettingRestore()->activeSelf(), channel.CanIap && channel.HasRestore);
  EXPECT_EQ(popup->ccSettingCustomerService()->activeSelf(), channel.ShowSupportEmail);
  const auto size = popup->ccFrameTransform()->sizeDelta();
  EXPECT_EQ(size.x, 532);
  // Ties the popup to the function checked above: the frame must have the height computed from the
  // same flags that decide its rows.
  EXPECT_EQ(size.y,
            UISetting::FrameHeight(channel.ShowUserAgreeSetting, channel.ShowPrivacyAgreeSetting,
                                   channel.ShowSupportEmail, channel.ShowQuitButton,
                                   channel.ShowAgeNotice, channel.CanIap && channel.HasRestore));
  EXPECT_EQ(popup->ccSettingText_Text()->text(), "Settings");
  EXPECT_EQ(popup->ccSettingVersion_Text()->text(), "Version " + ABTestManager::abtValue());
  EXPECT_EQ(popup->ccSettingQuitText_Text()->text(), "Quit Game");
  // No "cheating" parameter: the debug entry stays hidden.
  EXPECT_FALSE(popup->ccSettingShowAd()->activeSelf());
}

TEST_F(SettingsTest, EachSwitchWritesItsSettingAndShowsItsOffMarker) {
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Pairs a button with the off marker it controls, through member pointers, so one loop covers
  // all three switches.
  struct Case {
    host::ui::Button* (UISetting::*button)();
    host::GameObject* (UISetting::*marker)();
    bool off;
  };
  // The ON button is the one that turns a switch off, which shows its marker; the OFF button hides
  // it again. Each switch goes off and then on, so the loop leaves all three on.
  for (Case c : {Case{&UISetting::ccAudioON_Button, &UISetting::ccAudioOFF, true},
                 Case{&UISetting::ccAudioOFF_Button, &UISetting::ccAudioOFF, false},
                 Case{&UISetting::ccMusicON_Button, &UISetting::ccMusicOFF, true},
                 Case{&UISetting::ccMusicOFF_Button, &UISetting::ccMusicOFF, false},
                 Case{&UISetting::ccTapicON_Button, &UISetting::ccTapicOFF, true},
                 Case{&UISetting::ccTapicOFF_Button, &UISetting::ccTapicOFF, false}}) {
    (popup->*c.button)()->Press();
    EXPECT_EQ((popup->*c.marker)()->activeSelf(), c.off);
  }
  // Sound and vibration go off while music stays on, so a switch that wrote to another's setting
  // would fail one of the checks below.
  popup->ccAudioON_Button()->Press();
  popup->ccTapicON_Button()->Press();
  EXPECT_TRUE(SampleSound2D::IsSoundEffectMute());
  EXPECT_FALSE(SampleSound2D::IsBackgroundMute());
  EXPECT_FALSE(app->IsTapticImpactOpened());
}

TEST_F(SettingsTest, RestoreGrantsTheBundleAndUnrecordedPacksOnce) {
  ToolShopTemplate::Dic();
  // Gives Undo01 a kind that is no tool, so the restore meets a pack it can record as bought but
  // not turn into tools.
  results_testing::SetCell<ToolShopTemplate>("Undo01", "ToolType", "Spare");
  auto& data = PlayerData::Instance();
  const int crystals = data.GetCrystalNumber();
  const int tips = data.GetTipsToolCount();
  const int undo = data.GetUndoToolCount();
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> bought = {"com.tiletown.gp.salestore", "com.tiletown.gp.tips02",
                                           "com.tiletown.gp.undo01"};
  // Both passes expect the same totals: the first records what it grants, so the second finds
  // everything recorded and adds nothing.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    RestoreWith(popup, bought);
    EXPECT_EQ(data.GetCrystalNumber(), crystals + 300);
    // The bundle brings 5 and the Tips02 pack 8, so 13 in all.
    EXPECT_EQ(data.GetTipsToolCount(), tips + 5 + 8);
    EXPECT_EQ(data.GetUndoToolCount(), undo + 5);  // the pack of no known kind adds nothing
    EXPECT_TRUE(data.HaveDiscountGoods("SaleStore"));
    EXPECT_TRUE(data.HasBuyToolPackage("Tips02"));
    EXPECT_TRUE(data.HasBuyToolPackage("Undo01"));
    // Tips01 wasn't in the reply, so it must not be recorded along with its neighbour.
    EXPECT_FALSE(data.HasBuyToolPackage("Tips01"));
    EXPECT_FALSE(offerHome->discountShopPoint->activeSelf());
    EXPECT_NEAR(offerHome->timeLimitLeft, 7200, 2);
    auto sent = Sent("restoreClick");
    // Reports add up, and the second pass sends one too although it grants nothing.
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(pass + 1));
    EXPECT_EQ(sent.back().Text("result"), "True");
    EXPECT_TRUE(popup->ccSettingRestore_Button()->interactable());
  }
  // A failed restore grants nothing and reports no products.
  popup->Restore();
  app->callback_restoreFailed();
  // The finish follows a failure as well, and the two callbacks together make one report, not two.
  app->callback_restoreFinished();
  engine().Step();
  EXPECT_EQ(Sent("restoreClick").back().Text("result"), "False");
  // Switched off remotely: nothing at all.
  app->CanIapByRemote = false;
  popup->Restore();
  engine().RunFor(0.2f);
  // Two passes and the failed restore make 3; the switched-off attempt adds no report.
  EXPECT_EQ(Sent("restoreClick").size(), 3u);
  // The refused attempt must not leave the button locked.
  EXPECT_TRUE(popup->ccSettingRestore_Button()->interactable());
}

TEST_F(SettingsTest, NineTapsOpenTheDebugPanelAndTheCountOutlivesClosing) {
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Eight taps are one short of opening the panel; the ninth opens it.
  for (int i = 0; i < 8; ++i) popup->OnClickSettingButton();
  EXPECT_FALSE(popup->ccCheatingPoint()->activeSelf());
  popup->OnClickSettingButton();
  EXPECT_TRUE(popup->ccCheatingPoint()->activeSelf());
  popup->ccCheatingClose_Button()->Press();
  // This closes the panel alone; the popup itself stays up until its own close button is pressed.
  EXPECT_FALSE(popup->ccCheatingPoint()->activeSelf());
  popup->ccSettingClose_Button()->Press();
  engine().RunFor(UIPanel::kHideDelay + 0.1f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI);
  popup->UIAppear();
  engine().Step();
  popup->OnClickSettingButton();
  // One tap is enough now: Count kept its 9 through the closing and becomes 10. The panel
  // therefore opens at nine or more taps, not at exactly nine.
  EXPECT_TRUE(popup->ccCheatingPoint()->activeSelf());
  EXPECT_EQ(popup->Count, 10);
}

TEST_F(SettingsTest, TheDebugPanelsButtonsAddCycleTheGroupAndJump) {
  auto& data = PlayerData::Instance();
  const int crystals = data.GetCrystalNumber();
  const int gold = data.GetGoldNumber();
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < UISetting::kDebugTaps; ++i) popup->OnClickSettingButton();
  popup->ccCheatingButtonAddCrystal_Button()->Press();
  popup->ccCheatingButtonAddGold_Button()->Press();
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 10000);
  EXPECT_EQ(data.GetGoldNumber(), gold + 10000);
  // The added crystals reach the bar with a change time of 0, unlike the 1.5 seconds a bundle
  // purchase uses.
  EXPECT_NE(std::find(offerHome->calls.begin(), offerHome->calls.end(), "crystals in 0.000000"),
            offerHome->calls.end());

  const std::string key = "abtest_" + ABTestManager::autoName();
  // With no group stored the button must write nothing, so the key is removed first to make that
  // state certain.
  engine().prefs().DeleteKey(key);
  popup->ccCheatingButtonCGid_Button()->Press();
  EXPECT_FALSE(engine().prefs().HasKey(key));
  engine().prefs().SetInt(key, 2);
  // The group steps by one and wraps after 2: from the stored 2 it goes to 0, 1, 2 and 0 again.
  for (int expected : {0, 1, 2, 0}) {
    popup->ccCheatingButtonCGid_Button()->Press();
    // The default of -1 makes a missing key fail, where a default of 0 would pass for group 0.
    EXPECT_EQ(engine().prefs().GetInt(key, -1), expected);
  }

  struct Jump {
    const char* input;
  };
  // Inputs that lead to no level: empty, letters, zero and a very large number. Each still closes
  // the popup and leaves the home scene active.
  for (Jump j : {Jump{""}, Jump{"abc"}, Jump{"0"}, Jump{"99999"}}) {
    SCOPED_TRACE(j.input);
    popup->UIAppear();
    // A single tap reopens the panel because the count is already at kDebugTaps.
    popup->OnClickSettingButton();  // the panel again
    engine().Step();
    popup->ccInputFieldJumpAppointLevel_InputField()->SetText(j.input);
    popup->ccJumpAppointLevel_Button()->Press();
    // Checked with no time run: a jump hides the popup at once instead of waiting for kHideDelay.
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->ccCheatingPoint()->activeSelf());
    EXPECT_FALSE(GameManager::Instance().InOpenUI);
    EXPECT_EQ(SceneLinks::ActiveSceneName(), SceneLinks::kHomeScene);
  }
  const int level = data.GetLevel();
  popup->UIAppear();
  popup->OnClickSettingButton();
  engine().Step();
  popup->ccInputFieldJumpAppointLevel_InputField()->SetText("3");
  popup->ccJumpAppointLevel_Button()->Press();
  EXPECT_EQ(data.GetLevel(), 3);
  // The level before the jump must differ from 3, or the check above would pass without any jump.
  EXPECT_NE(level, 3);
}

}  // namespace
