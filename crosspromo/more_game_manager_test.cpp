#include "crosspromo/more_game_manager.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "framework/platform/nubo_application_imp.h"
#include "framework/platform/testing/platform_test_support.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/scene.h"

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

TEST(MoreGameManager, InstanceMakesAKeptClientOnceWhenNoneIsRegistered) {
  host::Engine engine;
  auto* client = MoreGameManager::Instance();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->gameObject()->name(), "__moregamemanager__");
  EXPECT_EQ(client->gameObject()->scene(), engine.scenes().keptScene());
  EXPECT_EQ(MoreGameManager::Instance(), client);
  EXPECT_EQ(engine.scenes().FindObject("__moregamemanager__"), client->gameObject());

  // Once it is gone, a new one is made.
  host::GameObject::DestroyImmediate(client->gameObject());
  auto* next = MoreGameManager::Instance();
  EXPECT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject()->name(), "__moregamemanager__");
}

TEST(MoreGameManager, TheFacadeAttachesTheRegisteredClient) {
  host::Engine engine;
  platform_testing::UseCrossPromotion promotion(std::make_shared<MoreGameManagerFactory>());
  auto facade = std::make_unique<NuboApplicationImp>();
  facade->settings.configServiceUrl = "http://127.0.0.1:1";
  facade->settings.identifier = "com.tiletown.game";
  auto* app = static_cast<NuboApplication*>(
      host::GameObject::Create("app")->AddComponent(std::move(facade)));
  auto* client = app->gameObject()->GetComponent<MoreGameManager>();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(MoreGameManager::Instance(), client);
  EXPECT_EQ(app->crossPromotion(), static_cast<CrossPromotionClient*>(client));
  EXPECT_EQ(engine.scenes().FindObject("__moregamemanager__"), nullptr);

  // Set up through the facade's hook: the bundle id is the app's identifier.
  app->crossPromotion()->Setup(R"({"os": "android"})", nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(client->httpHeader()[1],
            (std::pair<std::string, std::string>{"bundleId", "com.tiletown.game"}));
}

TEST(MoreGameManager, SetupRunsOnceAndKeepsWhatItIsGiven) {
  host::Engine engine;
  auto* client = MoreGameManager::Instance();
  std::vector<std::string> seen;
  client->Setup(
      "KEY123", R"({"model": "P9", "lang": "zh"})", nullptr,
      [&](const std::string& appid) { seen.push_back("store " + appid); },
      [&](const std::string& path) { seen.push_back("install " + path); },
      [&](bool shown) { seen.push_back(shown ? "full on" : "full off"); });
  EXPECT_TRUE(client->hasSetup());
  EXPECT_EQ(client->deviceInfo()["model"], "P9");
  const Headers& headers = client->httpHeader();
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
  EXPECT_EQ(headers[1].first, "bundleId");
  EXPECT_EQ(headers[2], (std::pair<std::string, std::string>{"version", "v5.0.2"}));
  EXPECT_EQ(headers[3], (std::pair<std::string, std::string>{"apiKey", "KEY123"}));
  client->onPresentStoreProductView("123");
  client->onInstallApk("/data/a.apk");
  client->onShowFullScreenAds(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"store 123", "install /data/a.apk", "full on"}));

  // Later calls change nothing.
  client->Setup("OTHER", R"({"model": "X"})", nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(client->deviceInfo()["model"], "P9");
  EXPECT_EQ(client->httpHeader()[3].second, "KEY123");
  EXPECT_TRUE(client->onInstallApk);
}

TEST(MoreGameManager, TheKeyComesFromTheSettingsAndIsNeverLogged) {
  host::Engine engine;
  setenv("TILETOWN_MOREGAME_API_KEY", "abcdefghij0123456789abcdefghij0123456789", 1);
  setenv("TILETOWN_MOREGAME_SERVER", "https://promo.example/", 1);
  host::LogCapture log;
  auto* client = MoreGameManager::Instance();
  client->Setup("not json {", nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(client->httpHeader()[3].second, "abcdefghij0123456789abcdefghij0123456789");
  EXPECT_TRUE(client->deviceInfo().is_object());
  EXPECT_TRUE(client->deviceInfo().empty());
  EXPECT_TRUE(log.Contains("device information is not JSON"));
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.text.find("abcdefghij0123456789"), std::string::npos) << line.text;
  EXPECT_EQ(MoreGameManager::api__AppLaunch(), "https://promo.example/api/sdk/v5/appLaunch");
  EXPECT_EQ(MoreGameManager::api__AdList(), "https://promo.example/api/sdk/v5/adList");
  unsetenv("TILETOWN_MOREGAME_API_KEY");
  unsetenv("TILETOWN_MOREGAME_SERVER");
}

TEST(MoreGameManager, WithoutAReadySplashTheCallbackRunsAtOnce) {
  host::Engine engine;
  auto* client = MoreGameManager::Instance();
  EXPECT_FALSE(client->IsSplashReady());
  EXPECT_FALSE(client->IsSplashReady("Moregame_home"));
  int closed = 0;
  client->ShowSplash([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  client->ShowSplashWithSite("Moregame_home", [&] { ++closed; });
  EXPECT_EQ(closed, 2);
  client->ShowSplash(nullptr);
  engine.RunFrames(3);
  EXPECT_EQ(closed, 2);
}

}  // namespace
