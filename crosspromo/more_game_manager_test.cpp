/*
 * Exercises the client alone on a bare engine and then, through PromoRun, against a test server
 * that serves, fails and counts requests. The launch tests run frames until a log line, a counter
 * or a state appears; the buffer tests write the preference value before Setup or read it back
 * afterwards. The readiness and report tests seed their ads through that same preference and make
 * the launch fail, so that the stored sites are the whole list.
 */
#include "crosspromo/more_game_manager.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "crosspromo/more_game_events.h"
#include "crosspromo/testing/promo_fixture.h"
#include "framework/platform/nubo_application_imp.h"
#include "framework/platform/testing/platform_test_support.h"
#include "host/audio/audio_system.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/system_services.h"

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Two calls must give one client, in the scene kept across loads. Destroying its object clears the
// slot through OnDestroyed, and the next call has to build a new client rather than return the old
// pointer.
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

// The facade builds the client with the factory and attaches it to its own object. Instance must
// then return that one, and no object with the fallback name may appear.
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

// The three callbacks write into one list, which tells which of them was kept under which member.
// The second Setup passes other values and null callbacks; the first values must survive.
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

// Unreadable device information forces a warning, which gives the log check something to look at.
// The key is the same 20 characters twice, and the search is for those 20, so a half-printed key
// is caught too.
TEST(MoreGameManager, TheKeyComesFromTheSettingsAndIsNeverLogged) {
  host::Engine engine;
  setenv("TILETOWN_MOREGAME_API_KEY", "abcdefghij0123456789abcdefghij0123456789", 1);
  // The trailing slash is there to show that the joined addresses do not end up with two.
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
  // The environment belongs to the whole process, so both variables are removed for the tests that
  // follow.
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
  // A null callback must be tolerated, and the frames run afterwards would reveal an earlier
  // callback being called a second time.
  client->ShowSplash(nullptr);
  engine.RunFrames(3);
  EXPECT_EQ(closed, 2);
}

}  // namespace

namespace {

using promo_testing::Ad;
using promo_testing::PromoRun;
using Json = nlohmann::ordered_json;

// The server lists b twice; the second is skipped, leaving b, a, c in order of first appearance.
TEST(MoreGameLaunch, TheLaunchAddsTheServersSitesInOrderAndSkipsKnownOnes) {
  PromoRun run;
  run.ServeSites({"b", "a", "b", "c"});
  host::LogCapture log;
  run.Setup(R"({"model": "P9", "name": "caf\u00e9"})");
  // The success line is logged after the loop over the sites, so the list is complete once it
  // shows.
  ASSERT_TRUE(run.Until([&] { return log.Contains("success to get moregame data."); }));
  std::vector<std::string> names;
  for (const auto& [name, group] : run.client()->adGroups()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c"}));
  auto launches = run.server().RequestsTo("/api/sdk/v5/appLaunch");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].body, R"({"deviceInfo":{"model":"P9","name":"caf\u00E9"}})");
  EXPECT_EQ(launches[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(launches[0].Header("version"), "v5.0.2");
  EXPECT_EQ(launches[0].Header("apiKey"), "K3y");
  // Every new site asks for its ad on its next frame.
  ASSERT_TRUE(run.Until([&] { return run.server().Count("/api/sdk/v5/adList") == 3; }));
}

// The first failure schedules a retry in 2 seconds and raises the next delay to 4; the second
// raises it to 8; the third request succeeds and leaves it at 8.
TEST(MoreGameLaunch, AFailedLaunchIsRetriedWithADoublingDelayThatIsNeverReset) {
  PromoRun run;
  run.server().Fail("appLaunch", 2);
  run.ServeSites({"a"});
  host::LogCapture log;
  run.Setup();
  ASSERT_TRUE(run.Until([&] { return run.client()->nextFetchDelay() == 4; }));
  EXPECT_TRUE(log.Contains("failed to get moregame data : "));
  // 1.8 seconds is just short of the first delay of 2, so the second request must not have gone
  // out yet.
  promo_testing::RunFor(run.engine(), 1.8f);
  EXPECT_EQ(run.server().Count("/api/sdk/v5/appLaunch"), 1u);
  ASSERT_TRUE(run.Until([&] { return run.client()->nextFetchDelay() == 8; }));
  EXPECT_EQ(run.server().Count("/api/sdk/v5/appLaunch"), 2u);
  ASSERT_TRUE(run.Until([&] { return run.client()->FindGroup("a") != nullptr; }));
  EXPECT_EQ(run.server().Count("/api/sdk/v5/appLaunch"), 3u);
  EXPECT_EQ(run.client()->nextFetchDelay(), 8);
}

// These replies do arrive, so Launch does not take its retry path; each is logged and left at
// that.
TEST(MoreGameLaunch, AnsweredButRefusedOrUnreadableLaunchesAreNotRetried) {
  // A refusal whose message nests 100,000 deep once overflowed the stack.
  const std::string deep =
      R"({"code":1,"msg":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  struct Case {
    std::string reply;
    const char* logged;
    std::size_t sites;
  };
  // In the row with three entries, a is added before the entry without "site" stops the reading,
  // so one site remains and c is not reached.
  const Case cases[] = {
      {R"({"code": 5, "msg": "bad key"})", "failed to get moregame data : bad key", 0},
      {R"(not json)", "failed to get moregame data : ", 0},
      {R"({"msg": "no code"})", "\"code\" is missing", 0},
      {R"({"code": "0", "data": []})", "\"code\" is not an integer", 0},
      {R"({"code": 0, "data": {"site": "a"}})", "\"data\" is not a list", 0},
      {R"({"code": 0, "data": [{"site": "a"}, {"name": "b"}, {"site": "c"}]})",
       "\"site\" is missing", 1},
      {deep, "failed to get moregame data : JSON nested deeper than 100 levels", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.substr(0, 80));
    PromoRun run;
    run.server().SetLaunch(c.reply);
    host::LogCapture log;
    run.Setup();
    ASSERT_TRUE(run.Until([&] { return log.Contains(c.logged); }));
    // Five seconds is well past the first retry delay of 2, so a wrongly scheduled retry would
    // raise the count.
    promo_testing::RunFor(run.engine(), 5);
    EXPECT_EQ(run.server().Count("/api/sdk/v5/appLaunch"), 1u);
    EXPECT_EQ(run.client()->adGroups().size(), c.sites);
  }
}

// The first run downloads both ads and stores them; the second, with the same preferences and
// server, has to offer them from storage alone.
TEST(MoreGameBuffer, ReadyAdsAreKeptAcrossRunsAndShownBeforeAnyReply) {
  PromoRun run;
  run.ServeSites({"splash", "home"});
  Json splash = Ad(1, "Splash");
  splash["material"]["images"] = Json::array({run.File("s1", "s1.png", "S1")});
  run.ServeAd("splash", splash);
  run.ServeAd("home", Ad(2, "Native"));
  run.Setup();
  ASSERT_TRUE(run.UntilState("splash", MoreGameState::Completed));
  ASSERT_TRUE(run.UntilState("home", MoreGameState::Completed));
  EXPECT_EQ(Json::parse(run.Stored()), (Json{{"splash", splash}, {"home", Ad(2, "Native")}}));

  // The next run: both are ready when Setup returns, before any reply, and
  // the launch, which lists them again, fetches neither.
  run.Restart();
  host::LogCapture log;
  run.Setup();
  EXPECT_TRUE(run.client()->IsSplashReady());
  EXPECT_TRUE(run.client()->IsNativeReady("home"));
  EXPECT_EQ(run.client()->FindGroup("splash")->material().images.size(), 1u);
  ASSERT_TRUE(run.Until([&] { return log.Contains("success to get moregame data."); }));
  // An unwanted ad request would go out on a frame after the reply, so another second is run
  // before counting.
  promo_testing::RunFor(run.engine(), 1);
  // The counts span both runs: one launch each, while the two ad requests both date from the first
  // run.
  EXPECT_EQ(run.server().Count("/api/sdk/v5/appLaunch"), 2u);
  EXPECT_EQ(run.server().Count("/api/sdk/v5/adList"), 2u);

  // A site being displayed leaves the stored buffer; with none ready the
  // stored text is empty.
  run.client()->FindGroup("home")->Display();
  EXPECT_EQ(Json::parse(run.Stored()), (Json{{"splash", splash}}));
  run.client()->FindGroup("splash")->Display();
  // UpdateBuffer finds no Completed site and stores empty text rather than an empty object.
  EXPECT_EQ(run.Stored(), "");
}

// The stored ad names an icon that is not in the cache folder, so the site cannot be ready at
// once. The first download is made to fail, which covers the retry as well.
TEST(MoreGameBuffer, AStoredSiteWhoseFilesWentDownloadsThemBeforeItIsReady) {
  PromoRun run;
  Json ad = Ad(4, "Splash");
  ad["material"]["icon"] = run.File("ic", "icon.png", "ICON");
  // The key is the constructor's prefix plus the protocol version, so a new version needs this
  // literal changed with it.
  run.engine().prefs().SetString("moregame_buffer_v5.0.2", Json{{"splash", ad}}.dump());
  run.server().Fail("files", 1);
  run.Setup();
  auto* site = run.client()->FindGroup("splash");
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->state(), MoreGameState::Processing);
  EXPECT_FALSE(run.client()->IsSplashReady());
  ASSERT_TRUE(run.UntilState("splash", MoreGameState::Completed));
  EXPECT_EQ(promo_testing::ReadAll(run.dataDir() / "MoreGame" / "ic.png"), "ICON");
  EXPECT_EQ(Json::parse(run.Stored()), (Json{{"splash", ad}}));
}

// Bad text, a list and too deep nesting are refused whole and give no sites. In the last row the
// entries are handled apart: bad fails in Init but stays known without an ad, and good becomes
// ready.
TEST(MoreGameBuffer, AStoredBufferThatDoesNotReadLeavesTheClientUsable) {
  struct Case {
    std::string stored;
    std::size_t sites;
  };
  const Case cases[] = {
      {"{not json", 0},
      {"[1, 2]", 0},
      {R"({"a":)" + std::string(5000, '[') + std::string(5000, ']') + "}", 0},
      {R"({"bad": {"siteId": 1}, "good": {"siteId": 2, "adFormat": "Native",
          "targetType": "Url", "material": {"adId": 3, "title": "t", "description": "d"}}})",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.substr(0, 80));
    PromoRun run;
    run.engine().prefs().SetString("moregame_buffer_v5.0.2", c.stored);
    host::LogCapture log;
    run.Setup();
    EXPECT_TRUE(run.client()->hasSetup());
    EXPECT_EQ(run.client()->adGroups().size(), c.sites);
    EXPECT_EQ(run.client()->IsNativeReady("good"), c.sites == 2);
    EXPECT_FALSE(run.client()->IsNativeReady("bad"));
    // This text is the common beginning of the warnings LoadBuffer can log, whether for the whole
    // value or for a single site.
    EXPECT_TRUE(log.Contains("cross-promotion: the stored ad"));
  }
}

// Setup makes all five sites Completed from storage. The table covers the first match for "", a
// named match, a name of the wrong format and an unknown name.
TEST(MoreGameReadiness, OnlyCompletedSitesOfTheFormatAreValid) {
  PromoRun run;
  Json stored = {{"n1", Ad(1, "Native")},
                 {"s1", Ad(2, "Splash")},
                 {"n2", Ad(3, "Native")},
                 {"r1", Ad(4, "RewardVideo")},
                 {"i1", Ad(5, "Interstitial")}};
  run.engine().prefs().SetString("moregame_buffer_v5.0.2", stored.dump());
  run.server().Fail("appLaunch", 100);
  auto* client = run.client();
  // Before Setup nothing is ready.
  EXPECT_FALSE(client->IsNativeReady());
  run.Setup();
  struct Case {
    const char* site;
    MoreGameFormat format;
    const char* found;
  };
  const Case cases[] = {
      {"", MoreGameFormat::Native, "n1"},        {"n2", MoreGameFormat::Native, "n2"},
      {"s1", MoreGameFormat::Native, nullptr},   {"", MoreGameFormat::Splash, "s1"},
      {"", MoreGameFormat::RewardVideo, "r1"},   {"", MoreGameFormat::Interstitial, "i1"},
      {"nope", MoreGameFormat::Native, nullptr},
  };
  for (const auto& c : cases) {
    auto* site = client->GetValidMoreGame(c.site, c.format);
    EXPECT_EQ(site ? site->siteName() : "-", c.found ? c.found : "-") << c.site;
  }
  client->FindGroup("n1")->Display();
  // Displaying n1 takes it out of Completed, so the search for "" moves on to n2. Releasing n2
  // then leaves no Native site, while the other formats are untouched.
  EXPECT_EQ(client->GetValidMoreGame("", MoreGameFormat::Native), client->FindGroup("n2"));
  EXPECT_FALSE(client->IsNativeReady("n1"));
  client->FindGroup("n2")->Release();
  EXPECT_FALSE(client->IsNativeReady());
  EXPECT_TRUE(client->IsSplashReady("s1"));
  EXPECT_TRUE(client->IsRewardVideoReady("r1"));
  EXPECT_TRUE(client->IsInterstitialReady());
}

// The events are invoked directly, without views, so the test follows the path from event to
// OnTrack handler to request. It has one site per target type, plus one whose url is empty.
TEST(MoreGameReports, DisplayClickAndFeedbackAreReportedAndClicksOpenTheirTarget) {
  PromoRun run;
  Json url = Ad(11, "Native", "Url");
  Json store = Ad(12, "Splash", "App_Store_App");
  Json apk = Ad(13, "Native", "Downloadable_App");
  Json empty = Ad(14, "Native", "Url");
  empty["url"] = "";
  run.engine().prefs().SetString(
      "moregame_buffer_v5.0.2",
      Json{{"url", url}, {"store", store}, {"apk", apk}, {"empty", empty}}.dump());
  run.server().Fail("appLaunch", 100);
  run.Setup();
  auto* client = run.client();
  auto* events = MoreGameEvents::Current();

  events->onDisplay.Invoke(client->FindGroup("url"));
  EXPECT_EQ(host::audio::MasterVolume(), 1);
  events->onDisplay.Invoke(client->FindGroup("store"));
  EXPECT_EQ(host::audio::MasterVolume(), 0);
  events->onClosed.Invoke(client->FindGroup("store"));
  EXPECT_EQ(host::audio::MasterVolume(), 1);
  // Closing the Native ad calls nothing, which is why a single "full off" is expected below.
  events->onClosed.Invoke(client->FindGroup("url"));

  events->onClick.Invoke(client->FindGroup("url"));
  EXPECT_EQ(host::SystemServices::lastOpenedUrl(), "https://game.example/page");
  events->onClick.Invoke(client->FindGroup("store"));
  events->onClick.Invoke(client->FindGroup("apk"));  // nothing downloaded
  events->onClick.Invoke(client->FindGroup("empty"));
  events->onFeedback.Invoke(client->FindGroup("url"), "Not interested");
  events->onFeedback.Invoke(client->FindGroup("url"), "");
  EXPECT_EQ(run.calls, (std::vector<std::string>{"full on", "full off", "store com.other.game"}));

  // All four clicks are counted, including the two that opened nothing.
  ASSERT_TRUE(run.Until([&] {
    return run.server().Count("/api/sdk/v5/display") == 2 &&
           run.server().Count("/api/sdk/v5/click") == 4 &&
           run.server().Count("/api/sdk/v5/feedback") == 2;
  }));
  auto bodies = [&](const std::string& path) {
    std::vector<std::string> out;
    for (auto& r : run.server().RequestsTo(path)) out.push_back(r.body);
    std::sort(out.begin(), out.end());  // reports go out side by side
    return out;
  };
  const std::string device = R"("deviceInfo":{"os":"android","lang":"en"})";
  EXPECT_EQ(bodies("/api/sdk/v5/display"),
            (std::vector<std::string>{R"({"siteId":11,"adId":110,)" + device + "}",
                                      R"({"siteId":12,"adId":120,)" + device + "}"}));
  EXPECT_EQ(bodies("/api/sdk/v5/click").size(), 4u);
  // Both reports carry the same ids, and the one with empty text has no "content" key. It sorts
  // second because "content" comes before "deviceInfo".
  EXPECT_EQ(bodies("/api/sdk/v5/feedback"),
            (std::vector<std::string>{
                R"({"siteId":11,"adId":110,"content":"Not interested",)" + device + "}",
                R"({"siteId":11,"adId":110,)" + device + "}"}));
}

// The first click finds a real file whose apkVerified is still false and must not install it.
// Setting the flag is the one change before the second click, which must.
TEST(MoreGameReports, ADownloadedPackageIsInstalledOnlyOnceItPassedItsCheck) {
  PromoRun run;
  run.engine().prefs().SetString("moregame_buffer_v5.0.2",
                                 Json{{"apk", Ad(13, "RewardVideo", "Downloadable_App")}}.dump());
  run.server().Fail("appLaunch", 100);
  run.Setup();
  auto* site = run.client()->FindGroup("apk");
  const auto package = run.dataDir() / "temp_apk" / "123_4";
  std::filesystem::create_directories(package.parent_path());
  std::ofstream(package) << "PK";
  site->apkDiskPath = package.string();
  MoreGameEvents::Current()->onClick.Invoke(site);
  EXPECT_TRUE(run.calls.empty());
  site->apkVerified = true;
  MoreGameEvents::Current()->onClick.Invoke(site);
  EXPECT_EQ(run.calls, (std::vector<std::string>{"install " + package.string()}));
}

}  // namespace
