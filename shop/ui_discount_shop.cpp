/*
 * Sells the sale bundle on the home scene and plays out its reward. ShowInfo fills the texts and
 * ProductID when the popup is made, and OnClickIapBuy hands that product to the platform. The
 * answer reaches OnPurchased while the popup lives; otherwise the callback grants the bundle by
 * itself. After a purchase the goods are granted first, then delayed actions run the show: the
 * crystals, the heart with the closing animation, and the unlimited-lives display. These actions
 * outlast the call that starts them, so they hold handles and look the home scene up again instead
 * of keeping raw pointers.
 */
#include "shop/ui_discount_shop.h"

#include "core/app/game_application.h"
#include "core/config/discount_shop_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/platform/ab_test_manager.h"
#include "host/ascii.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "shop/offer_parts.h"
#include "shop/ui_turn_table.h"

using namespace popup_parts;

namespace {

constexpr float kHeartAt = 3;         // the heart's flight and the first close
// FlyHeart takes 0.5 s to grow, 4 x 0.3 s to pulse and 0.5 s to land, 2.2 s in all. Started at
// kHeartAt it ends at 3 + 2.2 = 5.2 s, so a change to those tweens or to kHeartAt has to be
// carried over here.
constexpr float kUnlimitedAt = 5.2f;  // the heart has landed
constexpr float kLastCloseAt = 7;

}  // namespace

UIDiscountShop* UIDiscountShop::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = offer_parts::HomePopLayerFor("UIDiscountShop");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UIDiscountShop::Init() {
  UIPanel::Init();
  // The nodes are checked before any of them is used; a failed check leaves the popup unbound and
  // unfilled. ShowInfo runs here and not in UIAppear, so showing the popup again keeps the texts
  // and the product of its creation.
  if (!RequireNodes(kTemplateNodes)) return;
  if (!ccButtonIapBuy_Button() || !ccButtonClose_Button())
    return FailInit("\"ButtonIapBuy\" and \"ButtonClose\" need a Button");
  Bind(ccButtonIapBuy_Button(), this, &UIDiscountShop::OnClickIapBuy);
  Bind(ccButtonClose_Button(), this, &UIDiscountShop::OnClickClose);
  ShowInfo();
}

// The row holds the share still to be paid, the text shows the share saved: 0.25 gives (1 - 0.25)
// x 100 = 75. A format without "{0}" is returned unchanged.
std::string UIDiscountShop::DiscountText(float dicount) {
  std::string format = RowText("@3025");
  const auto at = format.find("{0}");
  const float percent = (1.0f - dicount) * 100.0f;
  if (at != std::string::npos) format.replace(at, 3, GeneralNumber(percent));
  return format;
}

void UIDiscountShop::ShowInfo() {
  auto row = DiscountShopTemplate::Tem(kRow);
  if (!row) {
    host::Log::Error("UIDiscountShop: no bundle row \"SaleStore\"");
    return;
  }
  std::string price, fullPrice;
  GameManager::Instance().GetDicountIapPrice(*row, price, fullPrice);
  // ProductID is set for these two tags alone. For another tag it keeps its value, and while that
  // is empty OnClickIapBuy refuses the purchase.
  if (auto* app = GameApplication::Instance()) {
    const std::string tag = host::AsciiLower(app->appTag());
    if (tag == "en_gp") ProductID = row->EN_GP_ProductId;
    if (tag == "en_ios") ProductID = row->EN_iOS_ProductId;
  }
  SetText(ccDiscountDes_Text(), DiscountText(row->Dicount));
  SetText(ccMoney_Text(), std::to_string(row->Drill));
  SetText(ccRemapToolCount_Text(), "X" + std::to_string(row->RemapCount));
  SetText(ccTipsToolCount_Text(), "X" + std::to_string(row->TipsCount));
  SetText(ccUndoToolCount_Text(), "X" + std::to_string(row->UndoCount));
  // Divided by 60 for the text only; Grant passes the same field on undivided.
  SetText(ccUnlimitTime_Text(), std::to_string(row->UnlimitLifeTime / 60) + RowText("@4004"));
  SetText(ccPrice_Text(), price);
  SetText(ccOriginPrice_Text(), fullPrice);
}

void UIDiscountShop::UIAppear() {
  UIPanel::UIAppear();
  if (auto* home = SceneLinks::Home()) home->UI_InResPoint();
  // A purchase hides the buy button and a started one switches it off, so both states are restored
  // for each showing.
  Show(ccButtonIapBuy(), true);
  SetButtonOn(ccButtonIapBuy_Button(), true);
  SetButtonOn(ccButtonClose_Button(), true);
  GameManager::PlaySoundEffect("1008");
}

// Static, so that the purchase callback can grant without a popup. AddDiscountGoods writes the
// mark that HaveDiscountGoods reads, which keeps that callback from granting a recorded bundle
// again. The crystal counter is left alone here because WaitFly updates it when the icons are on
// their way.
void UIDiscountShop::Grant(const DiscountShopTemplate& row) {
  auto& data = PlayerData::Instance();
  data.AddCrystal(row.Drill, "salestore", false);
  data.AddTipsTool(row.TipsCount);
  data.AddUndoTool(row.UndoCount);
  data.AddRemapTool(row.RemapCount);
  data.AddDiscountGoods(row.key);
  data.SetUnLimitTimeSpan(row.UnlimitLifeTime);
}

void UIDiscountShop::OnClickIapBuy() {
  auto* app = GameApplication::Instance();
  if (!app) return;
  // A purchase the platform would never answer is not started, so the
  // button does not wait for good.
  if (ProductID.empty() || !app->iapProdcutsMap().count(ProductID) || !app->CanIapByRemote) {
    host::Log::Warning("UIDiscountShop: the bundle cannot be bought now (product '" + ProductID +
                       "')");
    return;
  }
  // What is paid for must be kept: no purchase while the progress cannot be saved.
  if (!app->ProgressCanBeSaved()) {
    host::Log::Warning("UIDiscountShop: no purchase while the progress cannot be saved");
    GameManager::Instance().ShowTips(RowText("@4007"));
    return;
  }
  // Off until the platform answers, so a second tap cannot start a second purchase; OnPurchased
  // switches it on again after a failure.
  SetButtonOn(ccButtonIapBuy_Button(), false);
  host::Handle<UIDiscountShop> self(this);
  app->IapBuy(ProductID, [self](bool result, const std::string&, const std::string&) {
    if (auto* shop = self.get()) return shop->OnPurchased(result);
    // The popup went with its scene: what was paid is still granted.
    auto row = DiscountShopTemplate::Tem(kRow);
    if (result && row && !PlayerData::Instance().HaveDiscountGoods(row->key)) Grant(*row);
  });
}

void UIDiscountShop::OnPurchased(bool result) {
  auto& manager = GameManager::Instance();
  auto row = DiscountShopTemplate::Tem(kRow);
  if (!result || !row) {
    SetButtonOn(ccButtonIapBuy_Button(), true);
    manager.Track("zq_Iap_buy_itembag", {{"ABT", ABTestManager::abtValue()},
                                         {"iapId", std::string(kRow)},
                                         {"state", std::int32_t{0}}});
    return;
  }
  auto* home = SceneLinks::Home();
  offer_parts::PlayEffect("Effect/sale", home ? home->ccUITopLayerTransform() : nullptr, 4);
  GameManager::PlaySoundEffect("2001");
  if (home) Show(home->ccDiscountShopPoint(), false);
  Show(ccButtonIapBuy(), false);
  // The close button's path deactivates the popup after kHideDelay, which would hide the flights
  // that run under it. With the button off, the timed steps below do the closing.
  SetButtonOn(ccButtonClose_Button(), false);
  // Granted before the animations start, so the goods do not depend on the show reaching its end.
  Grant(*row);
  FlyRes();
  host::Handle<UIDiscountShop> self(this);
  manager.DelayDoAction(
      kUnlimitedAt, this,
      [] {
        // Looked up when the delay ends, since the home scene may be gone by then.
        auto* scene = SceneLinks::Home();
        if (!scene) return;
        Show(scene->ccHeartUnLimitIcon(), false);
        scene->SetTimeLimitLeft(static_cast<float>(PlayerData::Instance().GetUnLimitTimeSpan()));
      },
      "delaydo");
  manager.DelayDoAction(
      kLastCloseAt, this,
      [self] {
        if (auto* shop = self.get()) shop->DisAppear();
      },
      "delaydo");
  manager.Track(
      "zq_Iap_buy_itembag",
      {{"ABT", ABTestManager::abtValue()}, {"iapId", row->key}, {"state", std::int32_t{1}}});
}

void UIDiscountShop::FlyRes() {
  WaitFly(ccImageCashFly(), true);
  host::Handle<UIDiscountShop> self(this);
  GameManager::Instance().DelayDoAction(
      kHeartAt, this,
      [self] {
        auto* shop = self.get();
        if (!shop) return;
        // The heart flies as a child of the popup's hierarchy while the stop animation already
        // plays. DisAppear does not deactivate the object, so the heart stays visible until
        // FlyHeart switches the popup off at landing.
        shop->FlyHeart(shop->ccImageHeartFly());
        shop->DisAppear();
      },
      "delaydo");
}

// Starts the crystal burst 1 s after the call and asks for the counter update 0.7 s after that, at
// 1.7 s. Nothing flies without a start object or with isCrystal false.
void UIDiscountShop::WaitFly(host::GameObject* objFly, bool isCrystal) {
  if (!objFly || !isCrystal) return;
  host::Handle<UIDiscountShop> self(this);
  host::Handle<host::GameObject> start(objFly);
  auto& manager = GameManager::Instance();
  manager.DelayDoAction(
      1, this,
      [self, start] {
        auto* shop = self.get();
        auto* from = start.get();
        auto* home = SceneLinks::Home();
        if (!shop || !from || !home) return;
        // Passes no owner, unlike the other delays here, and needs nothing from the popup: the
        // home scene is fetched again inside.
        GameManager::Instance().DelayDoAction(
            0.7f,
            [] {
              if (auto* scene = SceneLinks::Home()) scene->UpdateRes_Crystal(1.5f);
            },
            "delaydo");
        auto* icon = home->ccDrillIconTransform();
        offer_parts::LandingPoint(shop->transform(), icon, false);
        IconBurst::Launch({"UI/Prefabs/DrillIconFly", from->transform().parent(),
                           from->transform().localPosition(), icon, kCrystalIcons, true});
      },
      "delaydo");
}

// Moves a heart from the popup to the home's heart icon in three chained stages, each started by
// the completion of the one before. The heart is held by a handle and tested at every stage,
// because it can be destroyed between them.
void UIDiscountShop::FlyHeart(host::GameObject* objFly) {
  auto* home = SceneLinks::Home();
  if (!objFly || !home) return;
  const host::Vec3 target =
      offer_parts::LandingPoint(transform(), home->HeartIconTransform(), true);
  auto* heart = NuboUtils::Instantiate("UI/Prefabs/HeartIconFly");
  if (!heart) {
    host::Log::Error("UIDiscountShop: no template UI/Prefabs/HeartIconFly");
    return;
  }
  auto* shine = NuboUtils::FindGameObjectByNameInAllChildren(heart, "shine");
  heart->SetActive(true);
  // Put under the start object's parent, so that the start's local position means the same place
  // for the heart.
  heart->SetParent(objFly->parent(), false);
  heart->transform().SetLocalPosition(objFly->transform().localPosition());
  heart->transform().SetLocalScale(host::Vec3::One());
  namespace tw = host::tween;
  host::Handle<host::GameObject> flying(heart), glow(shine);
  host::Handle<UIDiscountShop> self(this);
  tw::MoveLocal(heart->transform(), host::Vec3(), 0.5f).SetEase(tw::Ease::Linear);
  tw::Scale(heart->transform(), 4, 0.5f).SetEase(tw::Ease::Linear).OnComplete([=] {
    auto* h = flying.get();
    if (!h) return;
    Show(glow.get(), true);
    // Each of the four loops restarts at scale 4 and shrinks to 3, which makes the heart beat.
    tw::Scale(h->transform(), 3, 0.3f).SetLoops(4, tw::LoopType::Restart).OnComplete([=] {
      auto* h2 = flying.get();
      if (!h2) return;
      tw::MoveLocal(h2->transform(), target, 0.5f).OnStart([=] { Show(glow.get(), false); });
      tw::Scale(h2->transform(), 1, 0.5f).OnComplete([=] {
        auto* h3 = flying.get();
        if (!h3) return;
        if (auto* boom =
                offer_parts::PlayEffect("Effect/smallboom", h3->transform().parent(), 1, false))
          boom->transform().SetLocalPosition(h3->transform().localPosition());
        // Destroyed a little later than the landing; the burst above has already taken its parent
        // and position from it.
        host::GameObject::Destroy(h3, 0.2f);
        if (auto* shop = self.get()) shop->gameObject()->SetActive(false);
      });
    });
  });
}

void UIDiscountShop::OnClickClose() {
  SetButtonOn(ccButtonClose_Button(), false);
  DisAppear();
  host::Handle<UIDiscountShop> self(this);
  // Added on top of DisAppear, which leaves the object active. The purchase path calls DisAppear
  // without this step because its heart still has to fly.
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self] {
        if (auto* shop = self.get()) shop->gameObject()->SetActive(false);
      },
      "delaydo");
}

// Starts the stop animation and leaves the rest of the close to Closed after kHideDelay, so the
// base class's DisAppear runs once the animation has had its time.
void UIDiscountShop::DisAppear() {
  SetAnimatorTrigger("stop");
  host::Handle<UIDiscountShop> self(this);
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self] {
        if (auto* shop = self.get()) shop->Closed();
      },
      "delaydo");
}

void UIDiscountShop::Closed() {
  UIPanel::DisAppear();
  if (!GameManager::Instance().IsPopOutRoll) UITurnTable::OfferByItself();
}
