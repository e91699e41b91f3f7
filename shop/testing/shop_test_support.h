#pragma once
// Fixtures of the home offers' tests (header only): a home scene whose link
// also answers what the wheel, the bundle and the settings ask of the home
// (the bar's icons in their slots, the Play button in its holder, the
// wheel's and bundle's entries, the unlimited-lives icon and time).
#include <string>

#include "core/ui/res_fly.h"
#include "framework/nubo_utils.h"
#include "host/game_object.h"
#include "host/ui/button.h"
#include "results/testing/results_test_support.h"
#include "shop/shop_components.h"

namespace shop_testing {

class FakeOfferHome : public results_testing::FakeHomeScene {
 public:
  HOST_COMPONENT(FakeOfferHome)
  void OnWake() override {
    FakeHomeScene::OnWake();
    auto* bar = NuboUtils::FindGameObjectByName(gameObject(), "PlayerRes");
    auto slot = [&](const char* name, const char* icon, float x) {
      auto* s = host::GameObject::Create(name, bar);
      s->transform().SetLocalPosition({x, 0, 0});
      host::GameObject::Create("Backing", s);
      auto* i = host::GameObject::Create(icon, s);
      host::GameObject::Create("Number", s);
      return i;
    };
    drillIcon = slot("PlayerResDrill", "DrillIcon", 100);
    moneyIcon = slot("PlayerResMoney", "MoneyIcon", 250);
    // The heart icon moves into a slot of its own, behind a backing.
    heartSlot = host::GameObject::Create("PlayerResHeart", bar);
    host::GameObject::Create("Backing", heartSlot);
    heartIcon->SetParent(heartSlot, true);
    auto* buttons = host::GameObject::Create("UIHomeLayer", gameObject());
    gameButtonPoint = host::GameObject::Create("GameButtonPoint", buttons);
    gameButtonPoint->transform().SetLocalPosition({250, -500, 0});
    gameButton = host::GameObject::Create("GameButton", gameButtonPoint);
    gameButton->AddComponent<host::ui::Button>();
    host::GameObject::Create("Glow", gameButtonPoint);
    rollPoint = host::GameObject::Create("RollPoint", buttons);
    discountShopPoint = host::GameObject::Create("DiscountShopPoint", buttons);
    heartUnLimitIcon = host::GameObject::Create("HeartUnLimitIcon", bar);
    top = host::GameObject::Create("UITopLayer", gameObject());
    front = host::GameObject::Create("UIFront", gameObject());
  }
  host::Transform* ccUITopLayerTransform() override { return &top->transform(); }
  host::Transform* ccUIFrontTransform() override { return &front->transform(); }
  host::Transform* ccDrillIconTransform() override { return &drillIcon->transform(); }
  host::Transform* ccMoneyIconTransform() override { return &moneyIcon->transform(); }
  host::Transform* ccGameButtonTransform() override { return &gameButton->transform(); }
  host::Transform* ccGameButtonPointTransform() override { return &gameButtonPoint->transform(); }
  host::GameObject* ccRollPoint() override { return rollPoint; }
  host::GameObject* ccDiscountShopPoint() override { return discountShopPoint; }
  host::GameObject* ccHeartUnLimitIcon() override { return heartUnLimitIcon; }
  void SetTimeLimitLeft(float seconds) override { timeLimitLeft = seconds; }
  void UpdateRes_Crystal(float changeTime) override {
    calls.push_back("crystals in " + std::to_string(changeTime));
  }
  void UpdateRes_Gold(float changeTime) override {
    calls.push_back("gold in " + std::to_string(changeTime));
  }

  host::GameObject* drillIcon = nullptr;
  host::GameObject* moneyIcon = nullptr;
  host::GameObject* heartSlot = nullptr;
  host::GameObject* gameButtonPoint = nullptr;
  host::GameObject* gameButton = nullptr;
  host::GameObject* rollPoint = nullptr;
  host::GameObject* discountShopPoint = nullptr;
  host::GameObject* heartUnLimitIcon = nullptr;
  host::GameObject* top = nullptr;
  host::GameObject* front = nullptr;
  float timeLimitLeft = -1;
};

// A run with the shop's components and a home scene to open the offers in.
class OfferRun : public results_testing::ResultsRun {
 protected:
  OfferRun() {
    RegisterShopComponents();
    EnterScene(SceneLinks::kHomeScene);
    offerHome = host::GameObject::Create("StoreScene")->AddComponent<FakeOfferHome>();
    home = offerHome;
  }
  // Objects named so directly below parent, with a flight under way.
  static int Flying(host::GameObject* parent, const std::string& name) {
    int n = 0;
    for (const auto& c : parent->children())
      if (c->name() == name && c->GetComponent<ResFly>()) ++n;
    return n;
  }

  FakeOfferHome* offerHome = nullptr;
};

}  // namespace shop_testing
