#pragma once
// The native side of desktop and headless runs. The phone implementation of
// the facade talks to it as to the phone's bridge class: each static call is
// answered by name (logged, written to the engine's journal as a "native"
// call or an "analytics" event, ad availability drawn at random from the
// engine's source unless the run fixes it, see DesktopAds), and the calls
// the phone answers later are answered the same way, by reply messages to
// "__nuboapplication__" delivered at the start of the next frame: ads are
// shown and closed at once (rewarded ads grant their reward), purchases and
// restores succeed, consuming succeeds or fails at random, the login
// succeeds. Native key-values live in memory for the life of the bridge; the
// channel and the app tag are the preferences "channel" (default
// "ios_appstore") and "app_tag" (default empty).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/platform/native_bridge.h"

namespace host {
class Engine;
}

// Whether the desktop stand-in has an ad to show (interstitial, rewarded
// video, native card): drawn at random for each question by default, or
// fixed for the run (a command-line option or a script command sets it), so
// a scripted run can take or miss a video as it needs.
enum class DesktopAdAvailability { Random, Available, Unavailable };

// The run's setting, an engine service: a new engine starts at Random.
struct DesktopAds {
  DesktopAdAvailability availability = DesktopAdAvailability::Random;

  static void Set(host::Engine& engine, DesktopAdAvailability availability);
  // "random", "available", "unavailable"; nothing for any other word.
  static std::optional<DesktopAdAvailability> Parse(std::string_view word);
};

// Whether "QuitApp" ends the run as the phone's native side ends the app:
// the program sets it for a window run, whose loop then stops and shuts the
// engine down (saving, as at any quit). Headless and scripted runs keep the
// default and only log the call. An engine service, off on a new engine.
struct DesktopQuit {
  bool endsRun = false;

  static void Set(host::Engine& engine, bool endsRun);
};

class DesktopBridge : public NativeBridge {
 public:
  // appIdentifier keys the desktop device identifier ("GetUDID").
  explicit DesktopBridge(std::string appIdentifier);

  NativeValue CallStatic(std::string_view method, const NativeArgs& args,
                         NativeKind result) override;
  // "GetAppActivity" answers an activity whose methods are logged only.
  std::unique_ptr<NativeObject> CallStaticObject(std::string_view method,
                                                 const NativeArgs& args) override;

  const std::map<std::string, std::string, std::less<>>& keyValues() const { return keyValues_; }

 private:
  friend struct DesktopBridgeCalls;

  std::string appIdentifier_;
  std::map<std::string, std::string, std::less<>> keyValues_;
};
