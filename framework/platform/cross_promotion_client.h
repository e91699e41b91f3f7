#pragma once
// What the platform facade needs of the cross-promotion client. The client
// lives in a library above the framework, so the facade never names its
// class: it attaches the component that the installed CrossPromotionFactory
// makes (NuboApplication::SetCrossPromotionFactory, once at start-up) and
// talks to it through this interface.
#include <functional>
#include <memory>
#include <string>

namespace host {
class Component;
}
namespace host::ui {
class Texture;
}

class CrossPromotionClient {
 public:
  virtual ~CrossPromotionClient() = default;

  // Runs once per run; later calls do nothing. deviceInfoJson is the native
  // side's device information; appIcon may be null. The client calls
  // presentStoreProductView(appid) for a click on a store-page ad,
  // installApk(filePath) for a click on a verified downloaded package, and
  // showFullScreenAds(shown) when a full-screen ad starts and ends.
  virtual void Setup(const std::string& deviceInfoJson, std::shared_ptr<host::ui::Texture> appIcon,
                     std::function<void(const std::string&)> presentStoreProductView,
                     std::function<void(const std::string&)> installApk,
                     std::function<void(bool)> showFullScreenAds) = 0;

  // Shows a ready splash ad and calls closeCallback when it closes; with no
  // splash ready, calls it at once. closeCallback runs exactly once.
  virtual void ShowSplash(std::function<void()> closeCallback) = 0;
};

class CrossPromotionFactory {
 public:
  virtual ~CrossPromotionFactory() = default;
  // A new client: a component that is a CrossPromotionClient too.
  virtual std::unique_ptr<host::Component> CreateClient() = 0;
};
