#pragma once
// Fixtures of the game core's tests (header only): a fresh run per test
// (engine, registered components, every singleton reset), an application
// object that records what it sends to the platform and answers ads as the
// test scripts them, templates served from JSON, and a configuration
// service on the loopback interface.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/core_components.h"
#include "core/app/game_application.h"
#include "core/config/config_manager.h"
#include "core/core_module.h"
#include "core/config/sound_table_rows.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/game_save_hooks.h"
#include "core/services/scene_links.h"
#include "core/ui/core_message_box_services.h"
#include "framework/nubo_utils.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/platform/testing/platform_test_support.h"
#include "framework/scenes/loading_scene.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/ui/message_box.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/resources.h"
#include "host/ui/text.h"

namespace core_testing {

// The application object with a recording, scripted platform.
class RecordingApplication : public GameApplication {
 public:
  HOST_COMPONENT(RecordingApplication)
  using GameApplication::AnalyticsCustom;
  using GameApplication::ShowIncentivizedAd;
  using GameApplication::ShowInterstitialAd;

  struct Sent {
    std::string name;
    AnalyticsParams params;
    // The parameter names in sending order.
    std::vector<std::string> Keys() const {
      std::vector<std::string> keys;
      for (const auto& [k, v] : params) keys.push_back(k);
      return keys;
    }
    // A parameter's text form ("" when absent).
    std::string Text(const std::string& key) const {
      for (const auto& [k, v] : params)
        if (k == key) return NativeValueText(v);
      return {};
    }
  };

  void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) override {
    events.push_back({eventName, parameters});
  }
  bool IsInterstitialAdAvailable() override { return interstitialAvailable; }
  void ShowInterstitialAd(Callback completed) override {
    ++interstitialsShown;
    pendingInterstitial = std::move(completed);
  }
  bool IsIncentivizedAdAvailable() override { return videoAvailable; }
  void ShowIncentivizedAd(BoolCallback completed) override {
    ++videosShown;
    pendingVideo = std::move(completed);
  }
  void TapticImpact(TapticImpactType) override { ++haptics; }
  void AddLocalNotification(const std::string& text, float waitSecond) override {
    notices.emplace_back(text, waitSecond);
  }
  void ClearAllLocalNotifications() override { ++clears; }
  // The language the test set (ConfigManager::SetSystemLanguage) unless it
  // scripts the device's.
  std::string systemLanguage() override {
    return deviceLanguage.value_or(ConfigManager::SystemLanguage());
  }
  bool NeedRequestAppTrackingTransparencyAuthorization(bool review) override {
    consentReviews.push_back(review);
    return needConsent;
  }
  void RequestAppTrackingTransparencyAuthorization(Callback callback) override {
    pendingConsent = std::move(callback);
  }

  // With holdPurchases, a purchase reaches no store and waits for the test's
  // reply (callback_completeTransaction and the like), as a store that does
  // not answer leaves it.
  void CallNative_IapBuy(const std::string& productId, const std::string& title, float priceAmount,
                         bool consumable) override {
    if (holdPurchases) return purchasesHeld.push_back(productId);
    GameApplication::CallNative_IapBuy(productId, title, priceAmount, consumable);
  }

  // Closes the interstitial on show (runs its completion).
  void CloseInterstitial() {
    if (auto done = std::exchange(pendingInterstitial, nullptr)) done();
  }
  void FinishVideo(bool rewarded) {
    if (auto done = std::exchange(pendingVideo, nullptr)) done(rewarded);
  }

  // The events of that name, in sending order.
  std::vector<Sent> Named(const std::string& name) const {
    std::vector<Sent> out;
    for (const auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }

  std::vector<Sent> events;
  std::optional<std::string> deviceLanguage;
  bool holdPurchases = false;
  std::vector<std::string> purchasesHeld;
  bool interstitialAvailable = false;
  bool videoAvailable = false;
  int interstitialsShown = 0;
  int videosShown = 0;
  Callback pendingInterstitial;
  BoolCallback pendingVideo;
  int haptics = 0;
  std::vector<std::pair<std::string, float>> notices;
  int clears = 0;
  bool needConsent = false;
  std::vector<bool> consentReviews;  // the review switch of each need test
  Callback pendingConsent;
};

// The seams of the core, into the running engine, as the core's module wires them.
inline void InstallCoreSeams() {
  CoreModule().wire(*host::Engine::Instance());
}

// One run of the game: an engine, the registered components and the core's
// seams. The game's singletons belong to the engine, so each run starts clean.
class CoreRun : public ::testing::Test {
 protected:
  CoreRun() {
    RegisterCoreComponents();
    InstallCoreSeams();
  }
  ~CoreRun() override {
    server_.reset();
    engine_.reset();
  }

  host::Engine& engine() { return *engine_; }

  // Starts a recording application object for an app tag; with remote
  // parameters, a loopback configuration service answers them and the call
  // returns once they have arrived.
  RecordingApplication* StartApp(const std::string& appTag = "en_gp",
                                 std::optional<std::string> remoteJson = std::nullopt) {
    engine().prefs().SetString("app_tag", appTag);
    std::string url = platform_testing::kNowhere;
    if (remoteJson) {
      server_ = std::make_unique<platform_testing::LoopbackServer>();
      std::string body = *remoteJson;
      server_->server().Get(".*", [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
      });
      EXPECT_TRUE(server_->Start());
      url = server_->Url();
    }
    auto* app = platform_testing::StartFacade<RecordingApplication>(url);
    if (remoteJson) {
      EXPECT_TRUE(platform_testing::StepUntil(
          engine(), [app] { return app->GetRemoteOriginalJsonData() != nullptr; }));
    }
    return app;
  }

  // Serves templates by path from JSON (NuboUtils' loading), the rest from
  // the assets.
  void ServeTemplate(const std::string& path, const host::Json& tree) {
    templates_[path] = tree;
    if (loaderInstalled_) return;
    loaderInstalled_ = true;
    NuboUtils::OverrideResourcesLoad(
        [this](const std::string& p) -> std::shared_ptr<host::Resource> {
          auto it = templates_.find(p);
          if (it == templates_.end()) return host::Resources::Load(p);
          auto t = std::make_shared<host::Template>();
          t->path = p;
          t->root = host::BuildObjectTree(it->second, p);
          return t;
        });
  }

  // A scene of that name loaded in place of the others (the active scene).
  void EnterScene(const std::string& name) {
    engine().scenes().RegisterScene(name, host::Json{{"objects", host::Json::array()}});
    bool done = false;
    engine().scenes().LoadAsync(name, [&](bool) { done = true; });
    for (int i = 0; i < 5 && !done; ++i) engine().Step();
    ASSERT_EQ(engine().scenes().activeSceneName(), name);
  }

 private:
  std::unique_ptr<host::Engine> engine_ = std::make_unique<host::Engine>();
  std::unique_ptr<platform_testing::LoopbackServer> server_;
  std::map<std::string, host::Json> templates_;
  bool loaderInstalled_ = false;
};

// A home scene controller that records what the services ask of it; its
// layers and effect holders are its own object.
class FakeHome : public host::Component, public HomeSceneLink {
 public:
  HOST_COMPONENT(FakeHome)
  void OnWake() override {
    SceneLinks::RegisterHome(this);
    money = host::GameObject::Create("MoneyNumber", gameObject())->AddComponent<host::ui::Text>();
    money->SetText("500");
  }
  host::Transform* ccUITopLayerTransform() override { return &transform(); }
  host::Transform* ccUIPopLayerTransform() override { return &transform(); }
  host::Transform* ccUIFrontTransform() override { return &transform(); }
  host::ui::Text* ccMoneyNumber_Text() override { return money; }
  void UpdateRes(float t) override { calls.push_back("both " + std::to_string(t)); }
  void UpdateRes_Crystal(float t) override { calls.push_back("crystal " + std::to_string(t)); }
  void UpdateRes_Gold(float t) override { calls.push_back("gold " + std::to_string(t)); }
  host::Transform* CharacterEffectHolder(bool) override { return &transform(); }
  host::Transform* RoomEffectHolder(bool) override { return &transform(); }
  void SetIsInTask(const std::string& taskId) override { calls.push_back("task '" + taskId + "'"); }

  host::ui::Text* money = nullptr;
  std::vector<std::string> calls;
};

// A puzzle scene controller with its popup layer, bomb button and the
// point the special meteor lands on.
class FakePuzzle : public host::Component, public PuzzleSceneLink {
 public:
  HOST_COMPONENT(FakePuzzle)
  void OnWake() override {
    SceneLinks::RegisterPuzzle(this);
    pop = host::GameObject::Create("UIPop", gameObject());
    bomb = host::GameObject::Create("SpecialToolButton", gameObject());
    bomb->transform().SetLocalPosition({300, -400, 0});
    point = host::GameObject::Create("SpecialEffectMovePoint", gameObject());
    point->transform().SetLocalPosition({100, 200, 0});
  }
  host::Transform* ccUIPopTransform() override { return &pop->transform(); }
  host::Transform* ccSpecialToolButtonTransform() override { return &bomb->transform(); }
  host::Transform* ccSpecialEffectMovePointTransform() override { return &point->transform(); }

  host::GameObject* pop = nullptr;
  host::GameObject* bomb = nullptr;
  host::GameObject* point = nullptr;
};

}  // namespace core_testing
