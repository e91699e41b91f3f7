// The remote settings reply: the configuration service's answer (served from
// a loopback server) read by the platform facade, then by the game's readers
// of remote keys (the ads control and the interstitial policy).
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "app/game_wiring.h"
#include "core/config/config_manager.h"
#include "core/services/game_manager.h"
#include "framework/platform/testing/platform_test_support.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"
#include "host/testing/loopback_server.h"

namespace {

std::mutex reply_mutex;
std::string reply;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static host::testing::LoopbackServer server;
  static const bool started = [] {
    server.server().Get(".*", [](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(reply_mutex);
      res.set_content(reply, "application/json");
    });
    return server.Start();
  }();
  if (!started) std::abort();
  {
    std::lock_guard lock(reply_mutex);
    reply = fuzz::Text(data, size);
  }
  host::Engine engine;
  InstallGame(engine);
  ConfigManager::Initialize();
  bool answered = false;
  auto* app = platform_testing::StartFacade<platform_testing::RecordingFacade>(server.Url());
  app->onGetRemoteParamsCompleted.Subscribe([&answered] { answered = true; });
  app->onGetRemoteParamsError.Subscribe([&answered] { answered = true; });
  app->onGetRemoteParamsFailed.Subscribe([&answered] { answered = true; });
  auto& manager = GameManager::Instance();
  manager.Init();
  platform_testing::StepUntil(engine, [&] { return answered || engine.quitRequested(); });
  manager.ShowInterstitial1([](bool) {});
  manager.ShowInterstitial2([](bool) {});
  engine.Step();
  return 0;
}
