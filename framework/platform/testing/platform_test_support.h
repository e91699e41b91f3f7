#pragma once
// Fixtures shared by the platform facade's tests.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/platform/cross_promotion_client.h"
#include "framework/platform/nubo_application_imp.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/testing/loopback_server.h"

namespace platform_testing {

// A base address where nothing listens: requests fail at once.
inline constexpr const char* kNowhere = "http://127.0.0.1:1";

// The build's facade on the desktop stand-in, recording its analytics events
// and notices instead of sending them.
class RecordingFacade : public NuboApplicationImp {
 public:
  HOST_COMPONENT(RecordingFacade)
  using NuboApplicationImp::AnalyticsCustom;

  void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) override {
    events.emplace_back(eventName, parameters);
  }
  void AddLocalNotification(const std::string& text, float waitSecond) override {
    notices.emplace_back(text, waitSecond);
  }

  std::vector<std::pair<std::string, AnalyticsParams>> events;
  std::vector<std::pair<std::string, float>> notices;
};

// Adds a facade of type T to a new object, with the configuration service at
// configServiceUrl; it wakes at once.
template <class T = RecordingFacade>
T* StartFacade(const std::string& configServiceUrl = kNowhere) {
  auto facade = std::make_unique<T>();
  facade->settings.configServiceUrl = configServiceUrl;
  return static_cast<T*>(host::GameObject::Create("app")->AddComponent(std::move(facade)));
}

// A cross-promotion client that records what the facade asks of it.
class FakeCrossPromotion : public host::Component, public CrossPromotionClient {
 public:
  HOST_COMPONENT(FakeCrossPromotion)

  void Setup(const std::string& deviceInfoJson, std::shared_ptr<host::ui::Texture> appIcon,
             std::function<void(const std::string&)> presentStoreProductView,
             std::function<void(const std::string&)> installApk,
             std::function<void(bool)> showFullScreenAds) override {
    ++setups;
    deviceInfo = deviceInfoJson;
    onPresent = std::move(presentStoreProductView);
    onInstall = std::move(installApk);
    onFullScreen = std::move(showFullScreenAds);
  }
  void ShowSplash(std::function<void()> closeCallback) override {
    if (closeCallback) closeCallback();
  }

  int setups = 0;
  std::string deviceInfo;
  std::function<void(const std::string&)> onPresent;
  std::function<void(const std::string&)> onInstall;
  std::function<void(bool)> onFullScreen;
};

// Makes clients of type T for the facades that wake while it is installed.
template <class T>
class ClientFactory : public CrossPromotionFactory {
 public:
  std::unique_ptr<host::Component> CreateClient() override { return std::make_unique<T>(); }
};

// Installs a cross-promotion factory for one test.
class UseCrossPromotion {
 public:
  explicit UseCrossPromotion(std::shared_ptr<CrossPromotionFactory> factory) {
    NuboApplication::SetCrossPromotionFactory(std::move(factory));
  }
  ~UseCrossPromotion() { NuboApplication::SetCrossPromotionFactory(nullptr); }
  UseCrossPromotion(const UseCrossPromotion&) = delete;
  UseCrossPromotion& operator=(const UseCrossPromotion&) = delete;
};

using host::testing::LoopbackServer;

// Steps frames (with real pauses, so loopback replies arrive) until done()
// or about two seconds passed; false on time-out.
template <class Done>
bool StepUntil(host::Engine& engine, Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace platform_testing
