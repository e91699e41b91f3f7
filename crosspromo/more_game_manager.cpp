#include "crosspromo/more_game_manager.h"

#include <cstdlib>

#include "framework/platform/nubo_application.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/log.h"
#include "host/resources.h"

namespace {

host::Handle<MoreGameManager>& InstanceSlot() {
  static host::Handle<MoreGameManager> instance;
  return instance;
}

std::string Setting(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

std::string Endpoint(const char* path) {
  std::string base = Setting("TILETOWN_MOREGAME_SERVER");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

}  // namespace

std::string MoreGameManager::api__AdList() {
  return Endpoint("/api/sdk/v5/adList");
}
std::string MoreGameManager::api__Click() {
  return Endpoint("/api/sdk/v5/click");
}
std::string MoreGameManager::api__Display() {
  return Endpoint("/api/sdk/v5/display");
}
std::string MoreGameManager::api__Feedback() {
  return Endpoint("/api/sdk/v5/feedback");
}
std::string MoreGameManager::api__AppLaunch() {
  return Endpoint("/api/sdk/v5/appLaunch");
}

MoreGameManager::MoreGameManager()
    : mBufferPlayerPrefsKey(std::string("moregame_buffer_") + version) {}

MoreGameManager* MoreGameManager::Instance() {
  if (auto* live = InstanceSlot().get()) return live;
  auto* object = host::GameObject::Create(kObjectName);
  host::GameObject::KeepAcrossLoads(object);
  return object->AddComponent<MoreGameManager>();
}

void MoreGameManager::OnWake() {
  InstanceSlot() = this;
  host::GameObject::KeepAcrossLoads(gameObject());
}

void MoreGameManager::OnDestroyed() {
  if (InstanceSlot().get() == this) InstanceSlot().reset();
}

void MoreGameManager::Setup(const std::string& apiKey, const std::string& deviceInfoJson,
                            std::shared_ptr<host::ui::Texture> appIcon,
                            std::function<void(const std::string&)> presentStoreProductViewCallback,
                            std::function<void(const std::string&)> installApkCallback,
                            std::function<void(bool)> showFullScreenAdsCallback) {
  if (mHasSetup) return;
  appIcon_ = std::move(appIcon);
  mHasSetup = true;
  try {
    deviceInfo_ = nlohmann::json::parse(deviceInfoJson);
  } catch (const std::exception& e) {
    host::Log::Warning(std::string("cross-promotion: device information is not JSON: ") + e.what());
    deviceInfo_ = nlohmann::json::object();
  }
  onPresentStoreProductView = std::move(presentStoreProductViewCallback);
  onInstallApk = std::move(installApkCallback);
  onShowFullScreenAds = std::move(showFullScreenAdsCallback);

  auto* facade = NuboApplication::Instance();
  std::string bundleId =
      facade ? facade->identifier() : PlatformSettings::FromEnvironment().identifier;
  httpHeader_ = {{"Content-Type", "application/json"},
                 {"bundleId", bundleId},
                 {"version", version},
                 {"apiKey", apiKey}};
}

void MoreGameManager::Setup(const std::string& deviceInfoJson,
                            std::shared_ptr<host::ui::Texture> appIcon,
                            std::function<void(const std::string&)> presentStoreProductViewCallback,
                            std::function<void(const std::string&)> installApkCallback,
                            std::function<void(bool)> showFullScreenAdsCallback) {
  Setup(Setting("TILETOWN_MOREGAME_API_KEY"), deviceInfoJson, std::move(appIcon),
        std::move(presentStoreProductViewCallback), std::move(installApkCallback),
        std::move(showFullScreenAdsCallback));
}

bool MoreGameManager::IsSplashReady(const std::string& site) const {
  // No ad site is known yet, so no splash can be ready.
  return false;
}

void MoreGameManager::ShowSplashWithSite(const std::string& site,
                                         std::function<void()> closeCallback) {
  // Only a ready splash is shown, and none is ready before the ad sites are
  // known: the caller goes on at once.
  if (closeCallback) closeCallback();
}

void MoreGameManager::ShowSplash(std::function<void()> closeCallback) {
  ShowSplashWithSite("", std::move(closeCallback));
}

std::unique_ptr<host::Component> MoreGameManagerFactory::CreateClient() {
  return std::make_unique<MoreGameManager>();
}

void RegisterCrossPromotionComponents() {
  host::ComponentRegistry::Register<MoreGameManager>();
}
