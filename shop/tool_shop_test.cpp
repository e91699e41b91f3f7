// The tool shop and the free-tool popup.
#include <gtest/gtest.h>

#include "core/app/game_application.h"
#include "core/ui/res_fly.h"
#include "framework/platform/waitting_dialog.h"
#include "host/testing/property_cases.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "results/testing/results_test_support.h"
#include "shop/shop_components.h"
#include "shop/ui_buy_tool.h"
#include "shop/ui_get_tool.h"

namespace {

// Runs the popups inside an entered level, because the shop is created in the level's popup layer.
// The level's recorded calls and the layer's children show what the shop did to the level.
class ToolShopTest : public results_testing::ResultsRun {
 protected:
  ToolShopTest() {
    RegisterShopComponents();
    EnterLevel();
  }

  // AdPosition is set before UIAppear, which reads it to choose the packages and the tracked type.
  // The engine step lets the first frame of the new objects run.
  UIBuyTool* OpenShop(EnumAdPosition position) {
    auto* shop = UIBuyTool::Create();
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    shop->AdPosition = position;
    shop->UIAppear();
    engine().Step();
    return shop;
  }
  // Slots count from 1, like SortOrder; a number other than 1 or 2 gives the third.
  static ToolBuyItem* Slot(UIBuyTool* shop, int n) {
    return n == 1   ? shop->ccItem1_ToolBuyItem()
           : n == 2 ? shop->ccItem2_ToolBuyItem()
                    : shop->ccItem3_ToolBuyItem();
  }
  // Matches the whole recorded text, so "effect 3" is found only if the effect was played with
  // exactly that number.
  bool Called(const std::string& call) const {
    return std::find(level->calls.begin(), level->calls.end(), call) != level->calls.end();
  }
  // Counts direct children of the popup layer that carry a ResFly, which are the icons present at
  // this moment, not those launched so far.
  int FlyingTo(const std::string& name) {
    int n = 0;
    for (const auto& c : level->pop->children())
      if (c->name() == name && c->GetComponent<ResFly>()) ++n;
    return n;
  }
  // Uses up the stock of Tips.
  void NoTips() {
    // With the stock at 0, a later count equals the grant itself: 8 after Tips02, and 16 if it
    // were granted twice.
    auto& data = PlayerData::Instance();
    while (data.GetTipsToolCount() > 0) data.UseTipsTool();
  }
};

// Undo03 is recorded as bought before the shop opens, because InitInfo decides between the buy and
// the grey button while filling the slot.
TEST_F(ToolShopTest, TheSlotsShowTheToolsPackagesFromTheTable) {
  PlayerData::Instance().SaveBuyToolGoods("Undo03");
  auto* shop = OpenShop(EnumAdPosition::UndoToolGet);
  ASSERT_NE(shop, nullptr);
  // badge tells whether the discount badge is visible, bought whether the grey button replaces the
  // buy button.
  struct Case {
    int slot;
    const char* key;
    const char* count;
    bool badge;
    bool bought;
  };
  for (Case c : {Case{1, "Undo01", "+3", false, false}, Case{2, "Undo02", "+8", true, false},
                 Case{3, "Undo03", "+20", true, true}}) {
    SCOPED_TRACE(c.key);
    auto* item = Slot(shop, c.slot);
    ASSERT_NE(item->_ToolShopTemplate, nullptr);
    EXPECT_EQ(item->_ToolShopTemplate->key, c.key);
    EXPECT_EQ(item->Text_Number()->text(), c.count);
    EXPECT_EQ(item->Text_Gray()->text(), c.count);
    EXPECT_EQ(item->Text_Discount()->gameObject()->parent()->activeSelf(), c.badge);
    EXPECT_EQ(item->Button_Iap()->gameObject()->activeSelf(), !c.bought);
    EXPECT_EQ(item->Button_Gray()->gameObject()->activeSelf(), c.bought);
    auto styles = item->Obj_StyleList();
    ASSERT_EQ(styles.size(), 3u);
    // In these rows the style number equals the slot number, so slot 2 has styles[1] on and the
    // other two off.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(styles[s]->activeSelf(), s == c.slot - 1);
    // Appends the slot's digit to the common prefix: slot 2 expects "com.tiletown.gp.undo02".
    EXPECT_EQ(item->ProductID, std::string("com.tiletown.gp.undo0") + char('0' + c.slot));
  }
  EXPECT_EQ(Slot(shop, 2)->Text_Discount()->text(), "20% OFF");
  auto open = Sent("zq_toolstore_open");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].Text("type"), "undo");
}

// Follows one purchase from the press to the hidden shop. The close after a purchase goes through
// UIPanel::DisAppear directly, so the step that offers a free tool is never reached.
TEST_F(ToolShopTest, APurchaseGrantsOnceRecordsItFliesIconsAndClosesWithoutTheFreeOffer) {
  NoTips();
  auto* shop = OpenShop(EnumAdPosition::TipsToolGet);
  ASSERT_NE(shop, nullptr);
  auto* item = Slot(shop, 2);  // 8 Tips
  item->Button_Iap()->Press();
  EXPECT_FALSE(shop->ccButtonClose_Button()->interactable());
  // The first press turned the buy button off, so this one must start nothing; the single tracked
  // event and the count of 8 below would show a second purchase.
  item->Button_Iap()->Press();  // the purchase is under way
  for (int i = 0; i < 3; ++i) engine().Step();
  auto& data = PlayerData::Instance();
  EXPECT_EQ(data.GetTipsToolCount(), 8);
  EXPECT_TRUE(data.HasBuyToolPackage("Tips02"));
  EXPECT_FALSE(data.HasBuyToolPackage("Tips01"));
  auto buy = Sent("zq_toolstore_buy");
  ASSERT_EQ(buy.size(), 1u);
  EXPECT_EQ(buy[0].Keys(), (std::vector<std::string>{"ABT", "iapId", "state"}));
  EXPECT_EQ(buy[0].Text("iapId"), "Tips02");
  EXPECT_EQ(buy[0].Text("state"), "1");
  EXPECT_TRUE(item->Button_Gray()->gameObject()->activeSelf());
  // Looks while the icons are still in flight: one for each of the 8 Tips, as this is below the
  // limit of ten.
  engine().RunFor(0.45f);
  EXPECT_EQ(FlyingTo("ToolTipsFly"), 8);
  // Together with the 0.45 s before, this makes 1.05 s, just past the one-second delay Bought
  // leaves before it plays the effect and hides the shop.
  engine().RunFor(0.6f);  // 1 s after the purchase
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_TRUE(Called("effect 3"));
  EXPECT_TRUE(Called("tool counters"));
  EXPECT_FALSE(GameManager::Instance().InOpenUI);
  // Leaves time for a free-tool popup to appear, so its absence is not merely a matter of looking
  // too early.
  engine().RunFor(1);
  EXPECT_EQ(UIGetTool::Instance.get(), nullptr);
}

// The callback keeps the row it was started with, so the grant, the record and the tracked id all
// belong to Tips02 although _ToolShopTemplate is Undo02 when the answer arrives.
TEST_F(ToolShopTest, APurchaseGrantsThePackageBoughtEvenWhenTheSlotShowsAnotherByThen) {
  NoTips();
  auto* shop = OpenShop(EnumAdPosition::TipsToolGet);
  ASSERT_NE(shop, nullptr);
  auto* item = Slot(shop, 2);
  item->Button_Iap()->Press();  // Tips02: 8 Tips
  item->InitInfo("Undo02");     // the shop shown again for another tool meanwhile
  // The Undo stock need not be 0 at the start, so it is compared with its own earlier value.
  const int undo = PlayerData::Instance().GetUndoToolCount();
  for (int i = 0; i < 3; ++i) engine().Step();
  auto& data = PlayerData::Instance();
  EXPECT_EQ(data.GetTipsToolCount(), 8);
  EXPECT_EQ(data.GetUndoToolCount(), undo);
  EXPECT_TRUE(data.HasBuyToolPackage("Tips02"));
  EXPECT_FALSE(data.HasBuyToolPackage("Undo02"));
  auto buy = Sent("zq_toolstore_buy");
  ASSERT_EQ(buy.size(), 1u);
  EXPECT_EQ(buy[0].Text("iapId"), "Tips02");
}

// UIAppear resets the count of open purchases but not the set of pending packages, and InitInfo
// reads that set. This is what keeps Tips02 off in a reopened shop while Tips01 can be bought.
TEST_F(ToolShopTest, AShopShownAgainKeepsAPackageWhosePurchaseIsUnansweredFromBeingBoughtTwice) {
  NoTips();
  auto* shop = OpenShop(EnumAdPosition::TipsToolGet);
  ASSERT_NE(shop, nullptr);
  Slot(shop, 2)->Button_Iap()->Press();  // Tips02, unanswered yet
  shop->UIAppear();                      // shown again meanwhile
  EXPECT_FALSE(Slot(shop, 2)->Button_Iap()->interactable());
  EXPECT_TRUE(Slot(shop, 1)->Button_Iap()->interactable());
  // A press on the disabled button must add no second purchase, so the count stays at 8 rather
  // than 16.
  Slot(shop, 2)->Button_Iap()->Press();
  for (int i = 0; i < 3; ++i) engine().Step();
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), 8);
  EXPECT_EQ(Sent("zq_toolstore_buy").size(), 1u);
  EXPECT_FALSE(shop->PackagePending("Tips02"));

  // A purchase still unanswered after the wait frees Close, not its package:
  // the store may answer yet.
  shop->PurchaseStarted("Tips01");
  // Showing the shop again also cancels the close that the Tips02 purchase had scheduled, because
  // it clears buyShowPending_. Tips01 has no platform purchase behind it here, so no answer ever
  // comes.
  shop->UIAppear();
  EXPECT_FALSE(Slot(shop, 1)->Button_Iap()->interactable());
  engine().RunFor(UIBuyTool::kPurchaseWait + 0.5f);
  // By now the wait has run out. Filling the slots again would turn the buy button on if the
  // timeout had dropped the package from the pending set.
  shop->UIAppear();
  EXPECT_FALSE(Slot(shop, 1)->Button_Iap()->interactable());
  EXPECT_TRUE(shop->ccButtonClose_Button()->interactable());
}

// Held purchases give control over when the answer comes: first past the wait, then after the shop
// is closed.
TEST_F(ToolShopTest, AStoreThatNeverAnswersLiftsTheWaitAndALateAnswerGrantsOnce) {
  NoTips();
  app->holdPurchases = true;
  auto* shop = OpenShop(EnumAdPosition::TipsToolGet);
  ASSERT_NE(shop, nullptr);
  engine().RunFor(0.5f);
  Slot(shop, 2)->Button_Iap()->Press();
  ASSERT_EQ(app->purchasesHeld.size(), 1u);
  // Stops one second short of the limit, where the waiting dialog and the disabled Close must
  // still be there; the next 1.5 s go half a second past it.
  engine().RunFor(UIBuyTool::kPurchaseWait - 1);
  ASSERT_NE(WaittingDialog::instance(), nullptr);
  EXPECT_FALSE(shop->ccButtonClose_Button()->interactable());
  engine().RunFor(1.5f);
  EXPECT_EQ(WaittingDialog::instance(), nullptr);
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), 0);
  // Nothing lies over Close any more; the package stays unbuyable.
  ASSERT_TRUE(shop->ccButtonClose_Button()->interactable());
  shop->ccButtonClose_Button()->Press();
  engine().RunFor(1);
  // Closing hides the shop but does not destroy it, so its pending set still holds Tips02 and the
  // late answer can reach the slot.
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_TRUE(shop->PackagePending("Tips02"));

  // The answer comes at last: the package is granted once.
  app->callback_completeTransaction("receipt-1");
  // The same receipt delivered twice must grant once: 8 Tips and one tracked event, not 16 and
  // two.
  app->callback_completeTransaction("receipt-1");
  engine().RunFor(1.5f);
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), 8);
  EXPECT_TRUE(PlayerData::Instance().HasBuyToolPackage("Tips02"));
  EXPECT_FALSE(shop->PackagePending("Tips02"));
  EXPECT_EQ(Sent("zq_toolstore_buy").size(), 1u);
}

// The flight's points are stored in the popup layer's space, so they are turned back into world
// positions before being compared with the button and the start marker.
TEST_F(ToolShopTest, IconsAimAtTheToolButtonInTheLayersSpace) {
  auto* shop = OpenShop(EnumAdPosition::ReMapToolGet);
  engine().RunFor(0.4f);  // the popup has grown to its size
  // Called directly, without a purchase: 15 is above the limit, so ten icons are expected.
  shop->FlyTool(1, 15);   // at most ten
  engine().RunFor(0.5f);
  EXPECT_EQ(FlyingTo("ToolRemapFly"), 10);
  const host::Vec3 button = level->tools[2]->transform().position();
  for (const auto& c : level->pop->children()) {
    auto* fly = c->GetComponent<ResFly>();
    if (!fly) continue;
    const host::Vec3 landing = level->pop->transform().TransformPoint(fly->EndPoint);
    EXPECT_NEAR(landing.x, button.x, 1e-2);
    EXPECT_NEAR(landing.y, button.y, 1e-2);
    const host::Vec3 start = level->pop->transform().TransformPoint(fly->StartPoint);
    EXPECT_NEAR(start.x, shop->ccFlyPos1Transform()->position().x, 1e-2);
  }
}

// Covers three refusals: an empty product id, one the product map lacks, and purchases switched
// off remotely. Each returns before PurchaseStarted, so Close stays on and nothing is tracked.
TEST_F(ToolShopTest, APurchaseThatCannotStartLeavesCloseUsable) {
  auto* shop = OpenShop(EnumAdPosition::TipsToolGet);
  auto* item = Slot(shop, 1);
  item->ProductID = "";
  item->Button_Iap()->Press();
  EXPECT_TRUE(shop->ccButtonClose_Button()->interactable());
  item->ProductID = "com.no.such.product";
  item->Button_Iap()->Press();
  EXPECT_TRUE(shop->ccButtonClose_Button()->interactable());
  GameApplication::Instance()->CanIapByRemote = false;
  // Puts the package's real ProductID back, so that the remote switch alone is the reason for this
  // refusal.
  item->InitInfo("Tips01");
  item->Button_Iap()->Press();
  EXPECT_TRUE(shop->ccButtonClose_Button()->interactable());
  EXPECT_TRUE(Sent("zq_toolstore_buy").empty());
  EXPECT_FALSE(shop->purchasePending());
}

// No package is named, so the pending set stays empty and only the count of open purchases keeps
// Close off until the wait ends.
TEST_F(ToolShopTest, APurchaseThatNeverAnswersFreesCloseAfterAWhile) {
  auto* shop = OpenShop(EnumAdPosition::TipsToolGet);
  shop->PurchaseStarted();  // as a slot does before the platform's purchase
  EXPECT_FALSE(shop->ccButtonClose_Button()->interactable());
  engine().RunFor(UIBuyTool::kPurchaseWait - 1);
  EXPECT_FALSE(shop->ccButtonClose_Button()->interactable());
  // One second before the limit plus 1.1 s lands 0.1 s after it.
  engine().RunFor(1.1f);
  EXPECT_TRUE(shop->ccButtonClose_Button()->interactable());
  EXPECT_FALSE(shop->purchasePending());
}

// The offer depends on the stock of the tool the shop was opened for, read when the hide delay has
// passed, so one shop is closed twice: with Undo left and with none.
TEST_F(ToolShopTest, ClosingWithNoToolLeftOffersTheFreeToolAndWithSomeOpensNothing) {
  auto* shop = OpenShop(EnumAdPosition::UndoToolGet);
  shop->ccButtonClose_Button()->Press();
  engine().RunFor(0.6f);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_EQ(UIGetTool::Instance.get(), nullptr);  // the start stock is left

  auto& data = PlayerData::Instance();
  while (data.GetUndoToolCount() > 0) data.UseUndoTool();
  shop->UIAppear();
  shop->ccButtonClose_Button()->Press();
  engine().RunFor(0.6f);
  auto* free = UIGetTool::Instance.get();
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(free->gameObject()->activeSelf());
  // The free popup takes over the shop's position, which is how it knows which tool to give and to
  // name.
  EXPECT_EQ(free->AdPosition, EnumAdPosition::UndoToolGet);
  EXPECT_EQ(free->ccToolName_Text()->text(), StringTemplate::Tem("@3012")->text);
  EXPECT_TRUE(GameManager::Instance().InOpenUI.IsOpen(free));
  EXPECT_FALSE(GameManager::Instance().InOpenUI.IsOpen(shop));
}

// The popup is destroyed between the press and the end of the video, so the reward cannot depend
// on the popup being alive.
TEST_F(ToolShopTest, TheFreeToolOfAVideoWatchedToTheEndIsGivenEvenWhenThePopupIsGone) {
  auto* free = UIGetTool::Create();
  ASSERT_NE(free, nullptr);
  free->AdPosition = EnumAdPosition::TipsToolGet;
  free->UIAppear();
  const int tips = PlayerData::Instance().GetTipsToolCount();
  app->videoAvailable = true;
  free->ccButtonFree_Button()->Press();
  host::GameObject::Destroy(free->gameObject());  // gone with its scene meanwhile
  engine().Step();
  ASSERT_EQ(UIGetTool::Instance.get(), nullptr);
  app->FinishVideo(true);
  EXPECT_EQ(PlayerData::Instance().GetTipsToolCount(), tips + 1);
}

// An aborted video gives nothing and makes the button usable again for another try; a completed
// one adds exactly one and closes the popup.
TEST_F(ToolShopTest, TheFreeToolGrantsOneForACompletedVideoOnly) {
  auto* free = UIGetTool::Create();
  ASSERT_NE(free, nullptr);
  free->AdPosition = EnumAdPosition::UndoToolGet;
  free->UIAppear();
  auto& data = PlayerData::Instance();
  const int undo = data.GetUndoToolCount();
  app->videoAvailable = true;
  free->ccButtonFree_Button()->Press();
  EXPECT_FALSE(free->ccButtonFree_Button()->interactable());
  app->FinishVideo(false);
  EXPECT_EQ(data.GetUndoToolCount(), undo);
  EXPECT_TRUE(free->ccButtonFree_Button()->interactable());
  EXPECT_TRUE(free->gameObject()->activeSelf());
  free->ccButtonFree_Button()->Press();
  app->FinishVideo(true);
  EXPECT_EQ(data.GetUndoToolCount(), undo + 1);
  EXPECT_TRUE(Called("effect 4"));
  EXPECT_TRUE(Called("tool counters"));
  engine().RunFor(0.6f);
  EXPECT_FALSE(free->gameObject()->activeSelf());

  // A position that names no tool grants nothing and shows no grant.
  level->calls.clear();
  free->AdPosition = EnumAdPosition::RewardRate;
  free->UIAppear();
  free->ccButtonFree_Button()->Press();
  app->FinishVideo(true);
  EXPECT_EQ(data.GetUndoToolCount(), undo + 1);
  EXPECT_FALSE(Called("effect 7"));
  engine().RunFor(0.6f);
  EXPECT_FALSE(free->gameObject()->activeSelf());
}

}  // namespace

// A slot's template references, each read, and a clone (resolving them into
// its own copy) keeps them and the package it shows.
class ToolSlotProperties : public core_testing::CoreRun {
 protected:
  ToolSlotProperties() { RegisterShopComponents(); }
};

// Reads the references from JSON, then compares the printed paths for the original and its clone.
// Paths are taken relative to the slot, so a clone pointing into the original's parts would not
// print the same.
TEST_F(ToolSlotProperties, EachPartReferenceIsReadAndKeptByClones) {
  using host::testing::PathFrom;
  host::testing::ExpectPropertiesReadAndCloned(
      {"ToolBuyItem",
       R"({"Img_IconList": ["Icon1", "Icon2"], "Obj_StyleList": ["Style1", "Style2"],
           "Text_Des": "Des", "Text_Number": "Number", "Text_Gray": "Gray",
           "Text_Discount": "Badge/Discount", "Button_Iap": "Iap", "Button_Gray": "GrayButton"})",
       "{}",
       R"([{"name": "Icon1", "components": [{"type": "Image"}]},
           {"name": "Icon2", "components": [{"type": "Image"}]},
           {"name": "Style1"}, {"name": "Style2"},
           {"name": "Des", "components": [{"type": "Text"}]},
           {"name": "Number", "components": [{"type": "Text"}]},
           {"name": "Gray", "components": [{"type": "Text"}]},
           {"name": "Badge", "children": [{"name": "Discount", "components": [{"type": "Text"}]}]},
           {"name": "Iap", "components": [{"type": "Button"}]},
           {"name": "GrayButton", "components": [{"type": "Button"}]}])",
       [](const host::Component& c) {
         // Prints the resolved parts rather than the stored references, so a path that finds no
         // object or the wrong component changes the text.
         auto& slot = dynamic_cast<const ToolBuyItem&>(c);
         auto path = [&](const host::Component* part) {
           return PathFrom(slot, part ? part->gameObject() : nullptr);
         };
         std::string icons, styles;
         for (auto* i : slot.Img_IconList()) icons += path(i) + ",";
         for (auto* o : slot.Obj_StyleList()) styles += PathFrom(slot, o) + ",";
         return std::string(host::testing::Printout(
             icons, styles, path(slot.Text_Des()), path(slot.Text_Number()), path(slot.Text_Gray()),
             path(slot.Text_Discount()), path(slot.Button_Iap()), path(slot.Button_Gray()),
             slot.ProductID));
       },
       [](host::Component& c) {
         // ProductID is not read from the template but is declared as kept, so it is set by hand
         // to see that a clone carries it over.
         dynamic_cast<ToolBuyItem&>(c).ProductID = "com.tiletown.gp.undo01";
       }});
}
