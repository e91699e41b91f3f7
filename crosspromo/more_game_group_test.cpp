/*
 * Runs whole sites against a test server and watches their states, the requests that arrive and
 * the stored buffer. Each test sets up sites and replies first and then calls Setup, since the
 * first fetch follows from it. The tests follow an ad through fetch, downloads and completion,
 * then the ways it can stop or start over: unreadable ads, failed requests, files that cannot be
 * written, and release after display. Request counts show that nothing was asked twice without
 * need.
 */
#include "crosspromo/more_game_group.h"

#include <gtest/gtest.h>

#include "crosspromo/testing/promo_fixture.h"
#include "host/log.h"

namespace {

using promo_testing::Ad;
using promo_testing::PromoRun;
using Json = nlohmann::ordered_json;

TEST(MoreGameGroup, AnAdWithoutFilesIsCompletedAtOnceAndStored) {
  PromoRun run;
  run.ServeSites({"Moregame_home"});
  // The lower-case format here and the lower-case aspect ratio below show that letter case does
  // not matter on the way from reply to site.
  Json ad = Ad(7, "native");
  ad["adFormatInfo"] = {
      {"duration", 30}, {"closeTips", "Close in {0}"}, {"aspectRatio", "fitoutside"}};
  run.ServeAd("Moregame_home", ad);
  run.Setup();
  ASSERT_TRUE(run.UntilState("Moregame_home", MoreGameState::Completed));
  auto* site = run.client()->FindGroup("Moregame_home");
  EXPECT_EQ(site->siteId, 7);
  EXPECT_EQ(site->adFormat, MoreGameFormat::Native);
  EXPECT_EQ(site->targetType, MoreGameTargetType::Url);
  EXPECT_EQ(site->url, "https://game.example/page");
  EXPECT_EQ(site->appid, "com.other.game");
  EXPECT_EQ(site->material().adId, 70);
  EXPECT_EQ(site->material().title, "Other Game");
  ASSERT_NE(site->adFormatInfo(), nullptr);
  EXPECT_EQ(site->adFormatInfo()->duration, 30);
  EXPECT_EQ(site->adFormatInfo()->closeTips, "Close in {0}");
  EXPECT_EQ(site->adFormatInfo()->aspectRatio, host::video::VideoAspectRatio::FitOutside);
  EXPECT_EQ(site->adFormatInfo()->skipTips, std::nullopt);
  // The stored buffer holds the ad object as received.
  EXPECT_EQ(Json::parse(run.Stored()), (Json{{"Moregame_home", ad}}));
  // The request named the site and carried the device information.
  auto asks = run.server().RequestsTo("/api/sdk/v5/adList");
  ASSERT_EQ(asks.size(), 1u);
  // The body is compared as exact text, so key order counts: FetchMoreGame puts "site" in first,
  // then "deviceInfo".
  EXPECT_EQ(asks[0].body, R"({"site":"Moregame_home","deviceInfo":{"os":"android","lang":"en"}})");
  EXPECT_EQ(asks[0].Header("apiKey"), "K3y");
}

TEST(MoreGameGroup, FilesAreDownloadedVideoFirstAndTheSiteCompletesWhenAllAreThere) {
  PromoRun run;
  run.ServeSites({"Splash_start"});
  Json ad = Ad(3, "Splash");
  // The video is given by two flat keys, while the other files are objects with "url" and "hash";
  // each still ends up as a file named by its hash.
  ad["material"]["videoHash"] = "v1";
  ad["material"]["videoUrl"] = run.server().FileUrl("clip.mp4");
  run.server().SetFile("clip.mp4", "VIDEO");
  run.server().SetFile("two.jpg", "TWO");
  ad["material"]["images"] =
      Json::array({run.File("i1", "one.png", "ONE"),
                   Json{{"url", run.server().FileUrl("two.jpg?x=1")}, {"hash", "i2"}}});
  ad["material"]["ending"] = {
      {"background", run.File("bg", "bg.png", "BG")}, {"star", "4.5"}, {"comments", "Great"}};
  ad["material"]["icon"] = run.File("ic", "icon", "ICON");
  ad["material"]["buttonText"] = {
      {"initial", "Get"}, {"downloading", "..."}, {"completed", "Open"}};
  run.ServeAd("Splash_start", ad);
  run.Setup();
  ASSERT_TRUE(run.UntilState("Splash_start", MoreGameState::Completed));
  auto* site = run.client()->FindGroup("Splash_start");
  const auto folder = run.dataDir() / "MoreGame";
  EXPECT_EQ(promo_testing::ReadAll(folder / "v1.mp4"), "VIDEO");
  EXPECT_EQ(promo_testing::ReadAll(folder / "i1.png"), "ONE");
  // The extension runs to the end of the address, so the query is part of the cache name, while
  // the path the server records below is plain two.jpg.
  EXPECT_EQ(promo_testing::ReadAll(folder / "i2.jpg?x=1"), "TWO");
  EXPECT_EQ(promo_testing::ReadAll(folder / "bg.png"), "BG");
  // The address ends in "icon" without a dot, so the hash alone is the name.
  EXPECT_EQ(promo_testing::ReadAll(folder / "ic"), "ICON");
  EXPECT_DOUBLE_EQ(site->material().endingStar, 4.5);
  EXPECT_EQ(site->material().endingComments, "Great");
  EXPECT_EQ(site->material().buttonTextCompleted, "Open");
  // Downloads run one at a time, so the order of requests is the order in which files are found
  // missing: video, images in list order, ending background, icon. substr(7) drops the seven
  // characters of "/files/".
  std::vector<std::string> order;
  for (auto& r : run.server().Requests())
    if (r.path.rfind("/files/", 0) == 0) order.push_back(r.path.substr(7));
  EXPECT_EQ(order, (std::vector<std::string>{"clip.mp4", "one.png", "two.jpg", "bg.png", "icon"}));
}

TEST(MoreGameGroup, AdsThatDoNotParseLeaveTheSiteProcessingForTheRun) {
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
  };
  // Each entry spoils one part of an ad that otherwise loads, so the error can only come from that
  // part.
  const Case cases[] = {
      {"no material", [](Json& ad) { ad.erase("material"); }},
      {"no siteId", [](Json& ad) { ad.erase("siteId"); }},
      {"unknown format", [](Json& ad) { ad["adFormat"] = "Banner"; }},
      {"unknown target", [](Json& ad) { ad["targetType"] = "Phone"; }},
      {"siteId not a number", [](Json& ad) { ad["siteId"] = "seven"; }},
      {"title an object", [](Json& ad) { ad["material"]["title"] = Json::object(); }},
      {"button text a number",
       [](Json& ad) {
         ad["material"]["buttonText"] = {{"initial", 1}, {"downloading", "a"}, {"completed", "b"}};
       }},
      {"button text incomplete",
       [](Json& ad) {
         ad["material"]["buttonText"] = {{"initial", "a"}};
       }},
      {"ending without background",
       [](Json& ad) {
         ad["material"]["ending"] = {{"star", 3}};
       }},
      {"icon hash a number",
       [](Json& ad) {
         // A hash must be a JSON string; the number 5 is not taken by its text form.
         ad["material"]["icon"] = {{"url", "u"}, {"hash", 5}};
       }},
      {"video without url", [](Json& ad) { ad["material"]["videoHash"] = "h"; }},
      {"duration as text",
       [](Json& ad) {
         // "30" is refused because duration is read with StrictInt, while siteId may come as text.
         ad["adFormatInfo"] = {{"duration", "30"}};
       }},
      {"unknown aspect",
       [](Json& ad) {
         ad["adFormatInfo"] = {{"aspectRatio", "Zoom"}};
       }},
      {"hash leaving the cache",
       [](Json& ad) {
         // The file name would be ../../x.png, which is no plain name, so FileRes throws while the
         // ad is being parsed.
         ad["material"]["icon"] = {{"url", "https://x/a.png"}, {"hash", "../../x"}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run for each case, so that counts, log and stored buffer start empty.
    PromoRun run;
    run.ServeSites({"s"});
    Json ad = Ad(1, "Native");
    c.spoil(ad);
    run.ServeAd("s", ad);
    host::LogCapture log;
    run.Setup();
    ASSERT_TRUE(run.Until([&] { return log.ContainsError("cannot be read"); }));
    // Three seconds outlast the first retry delay of 2, so a count still at 1 shows that no retry
    // was scheduled.
    promo_testing::RunFor(run.engine(), 3);
    EXPECT_EQ(run.client()->FindGroup("s")->state(), MoreGameState::Processing);
    EXPECT_EQ(run.server().Count("/api/sdk/v5/adList"), 1u);
    EXPECT_EQ(run.Stored(), "");
  }
}

TEST(MoreGameGroup, AnAdNestedTooDeepIsRefusedWithoutHarm) {
  PromoRun run;
  run.ServeSites({"s"});
  // An extra value 200,000 deep (about 400 KB) once overflowed the stack.
  std::string ad = Ad(1, "Native").dump();
  // The value is spliced in as text: the closing brace comes off, the extra member is added and
  // the brace goes back on.
  ad.pop_back();
  ad += R"(,"extra":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  run.server().SetAd("s", R"({"code":0,"data":)" + ad + "}");
  host::LogCapture log;
  run.Setup();
  // The depth limit is reported as an ordinary read error, so the site ends up as it does for an
  // ad that does not parse.
  ASSERT_TRUE(run.Until([&] { return log.ContainsError("nested deeper than 100 levels"); }));
  EXPECT_TRUE(log.ContainsError("the ad of site \"s\" cannot be read"));
  promo_testing::RunFor(run.engine(), 3);
  EXPECT_EQ(run.client()->FindGroup("s")->state(), MoreGameState::Processing);
  EXPECT_EQ(run.server().Count("/api/sdk/v5/adList"), 1u);
  EXPECT_EQ(run.Stored(), "");
}

TEST(MoreGameGroup, FailedFetchesAndAnswersWithoutAnAdAreRetriedWithADoublingDelay) {
  PromoRun run;
  run.ServeSites({"s"});
  run.server().SetAd("s", R"({"code": 3, "data": null})");
  run.Setup();
  ASSERT_TRUE(run.Until([&] { return run.server().Count("/api/sdk/v5/adList") == 1; }));
  auto* site = run.client()->FindGroup("s");
  // A delay of 4 tells that the first retry has just been scheduled with 2, which gives the timed
  // wait below a known start.
  ASSERT_TRUE(run.Until([&] { return site->nextFetchDelay() == 4; }));
  // The next ask comes 2 s later, the one after it 4 s after that.
  promo_testing::RunFor(run.engine(), 1.8f);
  // 1.8 seconds are just short of the delay, so a second request by now would be early.
  EXPECT_EQ(run.server().Count("/api/sdk/v5/adList"), 1u);
  // The second attempt fails as a request instead of answering with a code; both kinds of failure
  // share one delay, which goes from 4 to 8.
  run.server().Fail("adList", 1);
  ASSERT_TRUE(run.Until([&] { return run.server().Count("/api/sdk/v5/adList") == 2; }));
  ASSERT_TRUE(run.Until([&] { return site->nextFetchDelay() == 8; }));
  promo_testing::RunFor(run.engine(), 3.7f);
  EXPECT_EQ(run.server().Count("/api/sdk/v5/adList"), 2u);
  // Put in place before the 4 seconds are over, so the third request finds an ad.
  run.ServeAd("s", Ad(1, "Native"));
  ASSERT_TRUE(run.UntilState("s", MoreGameState::Completed));
  EXPECT_EQ(run.server().Count("/api/sdk/v5/adList"), 3u);
}

TEST(MoreGameGroup, FailedDownloadsAreRetriedAndAReleasedSiteFetchesAnewWithTheDelayReset) {
  PromoRun run;
  run.ServeSites({"s"});
  Json ad = Ad(1, "Native");
  ad["material"]["images"] = Json::array({run.File("p", "p.png", "PNG")});
  run.ServeAd("s", ad);
  run.server().Fail("files", 2);
  run.Setup();
  ASSERT_TRUE(run.UntilState("s", MoreGameState::Completed));
  auto* site = run.client()->FindGroup("s");
  // Two failures and one success make three requests, and the two retries take the delay from 2 to
  // 4 to 8.
  EXPECT_EQ(run.server().Count("/files/p.png"), 3u);
  EXPECT_EQ(site->nextFetchDelay(), 8);

  site->Display();
  EXPECT_EQ(site->state(), MoreGameState::Displaying);
  // Once displayed, the ad is no longer in the stored buffer, so a later run would not load it
  // again.
  EXPECT_EQ(run.Stored(), "");
  site->Release();
  EXPECT_EQ(site->state(), MoreGameState::Waiting);
  // One frame is enough: OnFrame sees Waiting, moves to Processing and sets the delay from 8 back
  // to 2.
  run.engine().Step();
  EXPECT_EQ(site->state(), MoreGameState::Processing);
  EXPECT_EQ(site->nextFetchDelay(), 2);
  ASSERT_TRUE(run.UntilState("s", MoreGameState::Completed));
  // The same hashes: nothing downloaded again.
  EXPECT_EQ(run.server().Count("/api/sdk/v5/adList"), 2u);
  EXPECT_EQ(run.server().Count("/files/p.png"), 3u);
}

TEST(MoreGameGroup, ACacheFileThatCannotBeMadeIsLoggedAndTheSiteWaits) {
  PromoRun run;
  run.ServeSites({"s"});
  Json ad = Ad(1, "Native");
  // A hash of 300 letters is a plain name and passes FileRes, but common file systems allow at
  // most 255 bytes in a name, so the error comes only when the file is made.
  ad["material"]["icon"] = run.File(std::string(300, 'h'), "p.png", "PNG");
  run.ServeAd("s", ad);
  host::LogCapture log;
  run.Setup();
  ASSERT_TRUE(run.Until([&] { return log.ContainsError("cannot be written"); }));
  EXPECT_TRUE(log.ContainsError("cross-promotion: a file of site \"s\" cannot be written"));
  // Retries after 2, 4 and 8 seconds would all fall within these 20.
  promo_testing::RunFor(run.engine(), 20);
  auto* site = run.client()->FindGroup("s");
  EXPECT_EQ(site->state(), MoreGameState::Processing);
  EXPECT_EQ(site->nextFetchDelay(), 2);  // no retry was scheduled
  // The file fails before the transfer starts, so the server sees no request for it.
  EXPECT_EQ(run.server().Count("/files/p.png"), 0u);
  EXPECT_EQ(run.Stored(), "");
}

TEST(MoreGameGroup, TwoSitesDownloadingTheSameFileBothComplete) {
  PromoRun run;
  run.ServeSites({"a", "b"});
  Json one = Ad(1, "Native");
  one["material"]["icon"] = run.File("same", "icon.png", "ICON");
  Json two = Ad(2, "Splash");
  // The same hash and address give both sites the same path in the cache folder.
  two["material"]["icon"] = one["material"]["icon"];
  run.ServeAd("a", one);
  run.ServeAd("b", two);
  // Without the delay the first download could finish before the second site looks, and that site
  // would find the file and download nothing.
  run.server().SetFileDelay(300);  // both downloads run at the same time
  host::LogCapture log;
  run.Setup();
  ASSERT_TRUE(run.UntilState("a", MoreGameState::Completed));
  ASSERT_TRUE(run.UntilState("b", MoreGameState::Completed));
  EXPECT_EQ(promo_testing::ReadAll(run.dataDir() / "MoreGame" / "same.png"), "ICON");
  // The site that finishes second may find the file already made; DownloadVideo then goes on to
  // VerifyFile instead of logging a write error.
  EXPECT_FALSE(log.ContainsError("cannot be written"));
}

}  // namespace
