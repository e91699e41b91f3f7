// The sale bundle: its texts, a purchase's grant and flights, a failed
// purchase, and the wheel it offers when it closes.
#include <gtest/gtest.h>

#include "core/save/player_data.h"
#include "shop/testing/shop_test_support.h"
#include "shop/ui_discount_shop.h"
#include "shop/ui_turn_table.h"

namespace {

class SaleBundleTest : public shop_testing::OfferRun {
 protected:
  // A failed EXPECT doesn't end the test, so this can return null and each caller asserts on the
  // result. The Step runs one frame before the caller looks at the bundle.
  UIDiscountShop* Open() {
    auto* bundle = UIDiscountShop::Create();
    EXPECT_NE(bundle, nullptr);
    if (bundle) bundle->UIAppear();
    engine().Step();
    return bundle;
  }
};

TEST_F(SaleBundleTest, TheBundleShowsItsRowAndItsPrices) {
  auto* bundle = Open();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->ProductID, "com.tiletown.gp.salestore");
  EXPECT_EQ(bundle->ccDiscountDes_Text()->text(), "70% OFF");
  EXPECT_EQ(bundle->ccMoney_Text()->text(), "300");
  EXPECT_EQ(bundle->ccTipsToolCount_Text()->text(), "X5");
  EXPECT_EQ(bundle->ccUndoToolCount_Text()->text(), "X5");
  EXPECT_EQ(bundle->ccRemapToolCount_Text()->text(), "X5");
  // The same span as the 7200 seconds the purchase test expects: 120 * 60.
  EXPECT_EQ(bundle->ccUnlimitTime_Text()->text(), "120 min");
  EXPECT_FALSE(bundle->ccPrice_Text()->text().empty());
  EXPECT_NE(bundle->ccOriginPrice_Text()->text(), bundle->ccPrice_Text()->text());
  // The argument is the share of the price still paid, so 0.7 leaves 1 - 0.7, or 30%, off.
  EXPECT_EQ(UIDiscountShop::DiscountText(0.7f), "30% OFF");
  EXPECT_NE(std::find(offerHome->calls.begin(), offerHome->calls.end(), "bar in"),
            offerHome->calls.end());
}

TEST_F(SaleBundleTest, APurchaseGrantsTheBundleOnceFliesItAndOffersTheWheelOnClosing) {
  auto& data = PlayerData::Instance();
  // Level 5 is high enough for closing to offer the wheel; at 4 it would not open and the second
  // half of this test would fail.
  engine().prefs().SetInt("ShowLevelv1", 5);
  const int crystals = data.GetCrystalNumber();
  const int tips = data.GetTipsToolCount();
  auto* bundle = Open();
  ASSERT_NE(bundle, nullptr);
  bundle->ccButtonIapBuy_Button()->Press();
  // Checked before any frame runs: the press itself locks the button, so a second tap can't start
  // another purchase.
  EXPECT_FALSE(bundle->ccButtonIapBuy_Button()->interactable());
  for (int i = 0; i < 3; ++i) engine().Step();
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 300);
  EXPECT_EQ(data.GetTipsToolCount(), tips + 5);
  EXPECT_TRUE(data.HaveDiscountGoods("SaleStore"));
  // The time is already running down, hence the tolerance of 2 seconds.
  EXPECT_NEAR(data.GetUnLimitTimeSpan(), 7200, 2);
  auto sent = Sent("zq_Iap_buy_itembag");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text("iapId"), "SaleStore");
  EXPECT_EQ(sent[0].Text("state"), "1");
  EXPECT_FALSE(offerHome->discountShopPoint->activeSelf());
  EXPECT_FALSE(bundle->ccButtonIapBuy()->activeSelf());
  // Closing by hand is locked after the purchase, while the bundle's icons still have to fly.
  EXPECT_FALSE(bundle->ccButtonClose_Button()->interactable());
  // Each icon that leaves, counted once (the first land before the last leave).
  std::vector<host::Handle<host::GameObject>> seen;
  for (int frame = 0; frame < 120; ++frame) {
    engine().Step();
    for (const auto& c : bundle->gameObject()->children()) {
      // Only children with a ResFly count, so another object of the same name would not add to the
      // total.
      if (c->name() != "DrillIconFly" || !c->GetComponent<ResFly>()) continue;
      bool known = false;
      for (const auto& h : seen) known = known || h.get() == c.get();
      if (!known) seen.emplace_back(c.get());
    }
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(UIDiscountShop::kCrystalIcons));
  // Measuring the landing point moves the bar's icon out of its slot for a moment, so it must be
  // found back there.
  EXPECT_EQ(offerHome->drillIcon->parent()->name(), "PlayerResDrill");
  // The slot was built as Backing, DrillIcon, Number, which put the icon at 1; going back as the
  // last child makes it 2.
  EXPECT_EQ(offerHome->drillIcon->siblingIndex(), 2);
  // The fake home logs the time through std::to_string, which writes 1.5 with six decimals.
  EXPECT_NE(std::find(offerHome->calls.begin(), offerHome->calls.end(), "crystals in 1.500000"),
            offerHome->calls.end());
  engine().RunFor(1.2f);  // the heart leaves
  // The heart goes back as its slot's first child, ahead of Backing, where the crystal went last.
  EXPECT_EQ(offerHome->heartIcon->siblingIndex(), 0);
  engine().RunFor(0.5f);  // the close's delayed part: the wheel's offer
  auto* wheel = UITurnTable::Instance.get();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->gameObject()->activeSelf());
  EXPECT_TRUE(GameManager::Instance().IsPopOutRoll);
  engine().RunFor(2);  // 5.2 s: the heart has landed
  EXPECT_FALSE(bundle->gameObject()->activeSelf());
  EXPECT_FALSE(offerHome->heartUnLimitIcon->activeSelf());
  // timeLimitLeft starts at -1, so a value near 7200 shows that the home was told the new time.
  EXPECT_NEAR(offerHome->timeLimitLeft, 7200, 2);
  engine().RunFor(3);  // the second close offers nothing more
  EXPECT_EQ(Sent("zq_turn_intype").size(), 1u);
  // Neither the landing icons nor the closing adds crystals again: the grant was complete before
  // the flights.
  EXPECT_EQ(data.GetCrystalNumber(), crystals + 300);
}

TEST_F(SaleBundleTest, AFailedPurchaseGrantsNothingAndLeavesTheBundleUsable) {
  auto& data = PlayerData::Instance();
  const int crystals = data.GetCrystalNumber();
  auto* bundle = Open();
  ASSERT_NE(bundle, nullptr);
  bundle->ccButtonIapBuy_Button()->Press();
  // Sent before the first Step, because the same three frames without this callback end in a
  // grant, as the purchase test shows.
  app->callback_failedTransaction();
  for (int i = 0; i < 3; ++i) engine().Step();
  EXPECT_EQ(data.GetCrystalNumber(), crystals);
  EXPECT_FALSE(data.HaveDiscountGoods("SaleStore"));
  // The press had locked the button; the failure unlocks it so the player can try again.
  EXPECT_TRUE(bundle->ccButtonIapBuy_Button()->interactable());
  EXPECT_TRUE(bundle->ccButtonIapBuy()->activeSelf());
  // The home keeps its entry to the bundle, since nothing was bought.
  EXPECT_TRUE(offerHome->discountShopPoint->activeSelf());
  auto sent = Sent("zq_Iap_buy_itembag");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text("iapId"), "SaleStore");
  EXPECT_EQ(sent[0].Text("state"), "0");
}

TEST_F(SaleBundleTest, ClosingOffersTheWheelOnlyFromItsLevelAndOncePerRun) {
  struct Case {
    int level;
    bool offeredBefore;
    bool opens;
  };
  // In order: below the level, at the level but already offered, and at the level with no offer
  // yet. The opening case comes last because its wheel and its report would still be there for a
  // case that expects none.
  for (Case c : {Case{4, false, false}, Case{5, true, false}, Case{5, false, true}}) {
    SCOPED_TRACE(c.level);
    engine().prefs().SetInt("ShowLevelv1", c.level);
    GameManager::Instance().IsPopOutRoll = c.offeredBefore;
    auto* bundle = Open();
    ASSERT_NE(bundle, nullptr);
    bundle->ccButtonClose_Button()->Press();
    EXPECT_FALSE(bundle->ccButtonClose_Button()->interactable());
    engine().RunFor(UIPanel::kHideDelay + 0.1f);
    EXPECT_FALSE(bundle->gameObject()->activeSelf());
    // An open wheel may hold InOpenUI itself, so the flag must be clear only in the cases where
    // none opens.
    EXPECT_FALSE(GameManager::Instance().InOpenUI && !c.opens);
    auto* wheel = UITurnTable::Instance.get();
    // The wheel may never have been created in the first two cases, so a null Instance counts as
    // not open.
    EXPECT_EQ(wheel != nullptr && wheel->gameObject()->activeSelf(), c.opens);
    EXPECT_EQ(Sent("zq_turn_intype").size(), c.opens ? 1u : 0u);
  }
}

}  // namespace
