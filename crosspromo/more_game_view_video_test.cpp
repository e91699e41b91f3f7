/*
 * Plays stored video ads through the client, frame by frame, and checks what the view shows and
 * reports at chosen times. VideoRun puts an ad into the preferences, sets the client up and gives
 * access to the active view's children; PackageRun adds a served package with its digest. The
 * tests then show the ad, advance the engine clock, press buttons and compare states, labels and
 * callbacks. Play time matches the engine clock until something pauses the view. The package tests
 * also follow the file on disk and the host calls recorded by the fixture.
 */
#include "crosspromo/more_game_view_video.h"

#include <gtest/gtest.h>

#include "crosspromo/more_game_events.h"
#include "crosspromo/more_game_url_res_object.h"
#include "crosspromo/more_game_view_video_download_button.h"
#include "crosspromo/package_check.h"
#include "crosspromo/testing/promo_fixture.h"
#include "host/audio/audio_system.h"
#include "host/object_query.h"
#include "host/system_services.h"
#include "host/transform.h"
#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/register.h"
#include "host/ui/text.h"
#include "host/video/video_system.h"

namespace {

using promo_testing::Ad;
using Json = nlohmann::ordered_json;
using State = MoreGameViewVideo::state;

class VideoRun : public promo_testing::PromoRun {
 public:
  // The components are registered before an ad is shown because the view is built from them. The
  // launch request is made to fail, so the ad stored under site "v" is the one the tests work
  // with.
  VideoRun() {
    host::ui::RegisterUiComponents();
    host::video::RegisterVideoComponents();
    RegisterCrossPromotionComponents();
    server().Fail("appLaunch", 1000);
  }
  // A stored video ad of that format with these timings.
  void Store(const std::string& format, Json info, const std::string& target = "Url",
             std::function<void(Json&)> more = nullptr) {
    // The order matters: the caller's changes go in before the ad is serialized, and the
    // preferences are written before Setup starts the client.
    Json ad = Ad(40, format, target);
    ad["adFormatInfo"] = std::move(info);
    if (more) more(ad);
    engine().prefs().SetString("moregame_buffer_v5.0.2", Json{{"v", ad}}.dump());
    Setup();
  }
  MoreGameViewVideo* view() { return MoreGameViewVideo::active(); }
  // Null both when the view is closed and when it has no child of that name, so Tap can report
  // either as a test failure.
  host::GameObject* Child(const std::string& name) {
    return view() ? view()->FindAll(name) : nullptr;
  }
  std::string Badge() {
    auto* t = view()->FindComponent<host::ui::Text>("IndicateText");
    return t ? t->text() : "<none>";
  }
  void Tap(const std::string& name) {
    auto* object = Child(name);
    // A failed ASSERT leaves only Tap, not the calling test, which goes on with its next line.
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<host::ui::Button>()->Press();
  }
  // Runs frames until the view's play time reaches seconds.
  void RunTo(float seconds) {
    while (engine().time() < seconds - 1e-4f) engine().Step();
  }
};

// All times are in seconds. The {0} in the tips is where the remaining seconds appear, so the
// badge text tells which countdown is running.
Json Timings(int duration, int reward, int closable) {
  return {{"duration", duration},
          {"rewardDelay", reward},
          {"closableDelay", closable},
          {"closeTips", "Reward {0}"},
          {"skipTips", "Skip {0}"},
          {"completeTips", "Done"},
          {"cardDelay", 2}};
}

TEST(MoreGameViewVideo, ARewardedVideoCountsDownSkipsRewardsAndEnds) {
  VideoRun run;
  run.Store("RewardVideo", Timings(30, 15, 5));
  // A list rather than a flag, so the comparison at the end proves both the value and that the
  // callback ran exactly once.
  std::vector<bool> closed;
  run.client()->ShowRewardVideo([&](bool earned) { closed.push_back(earned); });
  ASSERT_NE(run.view(), nullptr);
  // The game is silenced while the ad is up, even for an ad without a video; closing brings the
  // volume back to 1.
  EXPECT_EQ(host::audio::MasterVolume(), 0);
  EXPECT_FALSE(run.Child("Close")->activeSelf());
  EXPECT_FALSE(run.Child("EndingPage")->activeSelf());
  EXPECT_FALSE(run.Child("FeedbackPage")->activeSelf());
  // No video: no sound toggle.
  EXPECT_FALSE(run.Child("Sound")->activeSelf());

  run.RunTo(1.5f);
  // Remaining seconds are rounded up: 15 - 1.5 = 13.5 shows as 14.
  EXPECT_EQ(run.Badge(), "Reward 14");
  EXPECT_EQ(run.view()->currentState(), State::playing);
  run.RunTo(5.1f);
  EXPECT_EQ(run.view()->currentState(), State::playing_skip);
  // From 5 s on the badge offers skipping but still counts to the reward: 15 - 5.1 = 9.9 shows as
  // 10.
  EXPECT_EQ(run.Badge(), "Skip 10");
  // The floating card came in after its delay.
  EXPECT_EQ(run.Child("FloatFrame")->transform().anchoredPosition().y, 100);

  run.RunTo(15.1f);
  EXPECT_EQ(run.view()->currentState(), State::playing_rewardsGetted);
  EXPECT_TRUE(run.view()->rewardsHasGetted());
  EXPECT_EQ(run.Badge(), "Done");
  EXPECT_TRUE(run.Child("Close")->activeSelf());
  // The close button is active at once but starts at scale 0 and grows. By 16.4 s it has full size
  // and the badge has moved aside to x = -130.
  EXPECT_EQ(run.Child("Close")->transform().localScale().x, 0);
  run.RunTo(16.4f);
  EXPECT_EQ(run.Child("Close")->transform().localScale().x, 1);
  EXPECT_EQ(run.Child("Indicate")->transform().anchoredPosition().x, -130);

  run.RunTo(30.1f);
  EXPECT_EQ(run.view()->currentState(), State::ending);
  EXPECT_TRUE(run.Child("EndingPage")->activeSelf());
  // The badge stays on the ending page here because the reward was earned; after a skip it is
  // hidden.
  EXPECT_TRUE(run.Child("Indicate")->activeSelf());
  EXPECT_TRUE(run.view()->pause());
  // Reaching the end does not report the reward yet; that waits for the close.
  EXPECT_TRUE(closed.empty());
  run.Tap("Close");
  EXPECT_EQ(closed, (std::vector<bool>{true}));
  EXPECT_EQ(MoreGameViewVideo::active(), nullptr);
  EXPECT_EQ(host::audio::MasterVolume(), 1);
  // After the close the site's group is back in Waiting.
  EXPECT_EQ(run.client()->FindGroup("v")->state(), MoreGameState::Waiting);
}

TEST(MoreGameViewVideo, TheBadgeSkipsToTheEndingWithoutTheReward) {
  VideoRun run;
  run.Store("RewardVideo", Timings(30, 15, 5));
  std::vector<bool> closed;
  run.client()->ShowRewardVideoWithSite("v", [&](bool earned) { closed.push_back(earned); });
  run.RunTo(3);
  // At 3 s the skip time of 5 s has not come, so the tap must change nothing. The same tap at 6 s
  // leads to the ending.
  run.Tap("Indicate");
  EXPECT_EQ(run.view()->currentState(), State::playing);
  run.RunTo(6);
  run.Tap("Indicate");
  EXPECT_EQ(run.view()->currentState(), State::ending);
  EXPECT_FALSE(run.Child("Indicate")->activeSelf());
  // This runs past the reward time of 15 s to show that a skipped ad does not earn the reward
  // later on the ending page.
  run.RunTo(20);
  EXPECT_FALSE(run.view()->rewardsHasGetted());
  run.Tap("Close");
  EXPECT_EQ(closed, (std::vector<bool>{false}));
}

TEST(MoreGameViewVideo, TimingEdgesOfTheReward) {
  struct Case {
    const char* what;
    int duration, reward, closable;
    float at;  // when the reward comes (or -1: never before the end)
    bool skips;
  };
  // The first row has its reward at 20 s but ends at 10 s, so the reward comes at 10. In the
  // second the reward comes on the first frame, before the skip time of 3 s, so the skip state
  // never appears.
  const Case cases[] = {
      {"reward later than the end is due with the end", 10, 20, 3, 10, true},
      {"a negative reward delay earns at once", 10, -5, 3, 0.02f, false},
      {"a negative closable delay never skips", 10, 5, -1, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VideoRun run;
    run.Store("RewardVideo", Timings(c.duration, c.reward, c.closable));
    std::vector<bool> closed;
    run.client()->ShowRewardVideo([&](bool earned) { closed.push_back(earned); });
    bool skipped = false;
    float rewardedAt = -1;
    // The states are sampled after each single frame, because the skip state could otherwise pass
    // unseen between two checks.
    while (run.view()->currentState() != State::ending) {
      run.engine().Step();
      if (run.view()->currentState() == State::playing_skip) skipped = true;
      if (rewardedAt < 0 && run.view()->rewardsHasGetted()) rewardedAt = run.engine().time();
    }
    // The tolerance of 0.05 s allows for the reward being noticed only on a frame boundary.
    EXPECT_NEAR(rewardedAt, c.at, 0.05f);
    EXPECT_EQ(skipped, c.skips);
    run.Tap("Close");
    EXPECT_EQ(closed, (std::vector<bool>{true}));
  }
}

TEST(MoreGameViewVideo, AnInterstitialCountsItsPlayTimeAndClosesOnlyFromTheEnding) {
  VideoRun run;
  // The reward delay of 2 s and the closable delay of 3 s are set on purpose: an interstitial must
  // ignore both and run its full 8 s.
  run.Store("Interstitial", Timings(8, 2, 3));
  int closed = 0;
  run.client()->ShowInterstitial([&] { ++closed; });
  // Only one video view at a time.
  int second = 0;
  run.client()->ShowInterstitial([&] { ++second; });
  // The refused request still gets its callback at once, so a caller waiting for it is not left
  // hanging.
  EXPECT_EQ(second, 1);
  run.RunTo(1.5f);
  // The badge counts to the end of the play time, not to the reward delay: 8 - 1.5 = 6.5 shows as
  // 7.
  EXPECT_EQ(run.Badge(), "Reward 7");
  run.RunTo(4);
  EXPECT_FALSE(run.view()->rewardsHasGetted());
  EXPECT_FALSE(run.Child("Close")->activeSelf());
  run.RunTo(8.1f);
  EXPECT_EQ(run.view()->currentState(), State::ending);
  EXPECT_TRUE(run.Child("Close")->activeSelf());
  EXPECT_FALSE(run.Child("Indicate")->activeSelf());
  run.Tap("Close");
  EXPECT_EQ(closed, 1);
}

TEST(MoreGameViewVideo, LosingFocusStopsTheCountdowns) {
  VideoRun run;
  run.Store("RewardVideo", Timings(30, 15, 5));
  run.client()->ShowRewardVideo(nullptr);
  run.RunTo(2);
  // Focus is lost at 2 s and returns at 12 s, so those 10 s must not count as play time.
  run.view()->OnFocusChanged(false);
  EXPECT_TRUE(run.view()->pause());
  const std::string before = run.Badge();
  run.RunTo(12);
  EXPECT_EQ(run.Badge(), before);
  EXPECT_EQ(run.view()->currentState(), State::playing);
  run.view()->OnFocusChanged(true);
  EXPECT_FALSE(run.view()->pause());
  run.RunTo(13.5f);
  // The play time is 13.5 - 10 = 3.5 s, which leaves 11.5 s to the reward, shown as 12.
  EXPECT_EQ(run.Badge(), "Reward 12");
}

TEST(MoreGameViewVideo, TheEndingPageShowsRatingCommentAndStars) {
  VideoRun run;
  run.Store("RewardVideo", Timings(5, 1, 1), "Url", [](Json& ad) {
    ad["material"]["ending"] = {
        {"background", {{"url", "https://cdn.example/bg.png"}, {"hash", "bg"}}},
        {"star", 3.2},
        {"comments", "Loved it"}};
    ad["material"]["buttonText"] = {
        {"initial", "Get"}, {"downloading", "..."}, {"completed", "Open"}};
  });
  // The ending background is not in the cache: the ad waits for it.
  EXPECT_FALSE(run.client()->IsRewardVideoReady());
  // Putting the file in the cache folder is not enough by itself: VerifyFile makes the group look
  // again, and only then is the ad ready.
  std::filesystem::create_directories(run.dataDir() / "MoreGame");
  std::ofstream(run.dataDir() / "MoreGame" / "bg.png") << "x";
  run.client()->FindGroup("v")->VerifyFile();
  ASSERT_TRUE(run.client()->IsRewardVideoReady("v"));
  run.client()->ShowRewardVideo(nullptr);
  // Texts are looked up inside EndingFrame, so that a child of the same name elsewhere in the view
  // is not read instead.
  auto* frame = run.Child("EndingFrame");
  auto text = [&](const char* name) {
    return run.view()->FindComponent<host::ui::Text>(frame, name)->text();
  };
  EXPECT_EQ(text("score"), "3.2");
  EXPECT_EQ(text("comment"), "Loved it");
  EXPECT_EQ(text("appname"), "Other Game");
  std::vector<float> fills;
  auto* stars = run.view()->Find(frame, "stars");
  // Each star's first child is the image that fills. A rating of 3.2 gives three full stars, then
  // 3.2 - 3 = 0.2, then an empty one.
  for (std::size_t i = 0; i < stars->childCount(); ++i)
    fills.push_back(stars->child(i)->child(0)->GetComponent<host::ui::Image>()->fillAmount());
  ASSERT_EQ(fills.size(), 5u);
  EXPECT_EQ(fills[0], 1);
  EXPECT_EQ(fills[2], 1);
  EXPECT_NEAR(fills[3], 0.2f, 1e-5f);
  EXPECT_EQ(fills[4], 0);
  // Without a package the buttons only carry their first label.
  auto* label = run.view()->FindComponent<host::ui::Text>(run.Child("EndingPage"), "desc");
  EXPECT_EQ(label->text(), "Get");
  // A "Url" ad has no package, so no download button component is made and the label stays at its
  // initial text.
  EXPECT_EQ(run.view()->downloadButton(), nullptr);
  // A tap on the background is the click-through.
  run.Tap("background");
  EXPECT_EQ(host::SystemServices::lastOpenedUrl(), "https://game.example/page");
}

TEST(MoreGameViewVideo, OneFeedbackIsSentAndThanked) {
  VideoRun run;
  run.Store("RewardVideo", Timings(30, 15, 5));
  run.client()->ShowRewardVideo(nullptr);
  run.RunTo(1);
  run.Tap("Feedback");
  EXPECT_TRUE(run.Child("FeedbackPage")->activeSelf());
  EXPECT_TRUE(run.view()->pause());
  auto* items = run.Child("FeedbackPageItems");
  auto* choice = items->child(1);
  // The label is read before the press, to be compared with what the server receives.
  const std::string said = choice->Find("text")->GetComponent<host::ui::Text>()->text();
  choice->GetComponent<host::ui::Button>()->Press();
  // Choosing an item closes the page and lifts its pause. The feedback button goes away too, so a
  // second one cannot be sent, and the sound toggle moves to a new position.
  EXPECT_FALSE(run.view()->pause());
  EXPECT_FALSE(run.Child("FeedbackPage")->activeSelf());
  EXPECT_FALSE(run.Child("Feedback")->activeSelf());
  EXPECT_EQ(run.Child("Sound")->transform().anchoredPosition(), (host::Vec2{100, 0}));
  EXPECT_EQ(run.view()->FindComponent<host::ui::CanvasGroup>("TipsFrame")->alpha(), 1);
  run.RunTo(3.1f);
  // The thanks were shown at about 1 s and have faded out completely by 3.1 s.
  EXPECT_EQ(run.view()->FindComponent<host::ui::CanvasGroup>("TipsFrame")->alpha(), 0);
  ASSERT_TRUE(run.Until([&] { return run.server().Count("/api/sdk/v5/feedback") == 1; }));
  EXPECT_NE(
      run.server().RequestsTo("/api/sdk/v5/feedback")[0].body.find("\"content\":\"" + said + "\""),
      std::string::npos);
}

class PackageRun : public VideoRun {
 public:
  // A package ad served by the stand-in, with the digest given.
  void StorePackage(const std::string& digest) {
    // The file is registered with the server before its address goes into the ad. The lambda may
    // capture by reference because Store runs it before returning.
    server().SetFile("game.apk", "PACKAGE-BYTES");
    const std::string url = server().FileUrl("game.apk");
    Store("RewardVideo", Timings(30, 15, 5), "Downloadable_App", [&](Json& ad) {
      ad["url"] = url;
      ad["apkSha256"] = digest;
      ad["material"]["buttonText"] = {
          {"initial", "Get"}, {"downloading", "Loading"}, {"completed", "Install"}};
    });
  }
  // Every holder has its own "desc", so the holder's name selects which button's label is read.
  std::string Label(const char* holder) {
    return view()->FindComponent<host::ui::Text>(Child(holder), "desc")->text();
  }
};

std::string DigestOf(const std::string& bytes, const std::filesystem::path& scratch) {
  // The temporary stream is closed at the end of this statement, so all bytes are on disk before
  // the file is hashed.
  std::ofstream(scratch, std::ios::binary) << bytes;
  return *PackageCheck::Sha256OfFile(scratch);
}

TEST(PackageCheck, ComparesTheDigestOfTheFile) {
  host::testing::TempDir dir;
  const auto file = dir.path() / "p";
  const std::string digest = DigestOf("abc", file);
  // This is the well-known SHA-256 test value for "abc", so the digest is checked against
  // something other than the code itself.
  EXPECT_EQ(digest, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(PackageCheck::Passes(file, digest));
  std::string upper = digest;
  for (auto& c : upper) c = static_cast<char>(std::toupper(c));
  EXPECT_TRUE(PackageCheck::Passes(file, upper));
  // Among the bad references, substr(1) is one digit short at 63, while the "zz" one has the right
  // length but is not hexadecimal.
  for (const std::string& bad :
       {std::string(), std::string(64, '0'), digest.substr(1), "zz" + digest.substr(2)})
    EXPECT_FALSE(PackageCheck::Passes(file, bad)) << bad;
  EXPECT_FALSE(PackageCheck::Passes(dir.path() / "missing", digest));
}

TEST(MoreGamePackage, AVerifiedPackageIsDownloadedOnTapAndHandedOnForInstallation) {
  PackageRun run;
  host::testing::TempDir scratch;
  run.StorePackage(DigestOf("PACKAGE-BYTES", scratch.path() / "p"));
  std::filesystem::create_directories(run.dataDir() / "temp_apk");
  std::ofstream(run.dataDir() / "temp_apk" / "old") << "old";
  // One failure is enough to force a retry, which is why two requests are counted below.
  run.server().Fail("files", 1);
  run.client()->ShowRewardVideo(nullptr);
  // The package folder was emptied; nothing is downloaded before a tap.
  EXPECT_FALSE(std::filesystem::exists(run.dataDir() / "temp_apk" / "old"));
  auto* site = run.client()->FindGroup("v");
  ASSERT_FALSE(site->apkDiskPath.empty());
  EXPECT_EQ(std::filesystem::path(site->apkDiskPath).parent_path(),
            (run.dataDir() / "temp_apk").lexically_normal());
  // The stored path has no extension, although the served file is named game.apk.
  EXPECT_EQ(std::filesystem::path(site->apkDiskPath).extension(), "");
  EXPECT_EQ(run.Label("FloatFrame"), "Get");
  run.engine().RunFrames(10);
  // Ten frames without a request show that displaying the ad does not start the download.
  EXPECT_EQ(run.server().Count("/files/game.apk"), 0u);

  // A tap on the background starts the same download as the buttons, and the labels of both the
  // floating card and the ending page follow it.
  run.Tap("background");
  auto* download = run.view()->download();
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->state, MoreGameUrlResObject::State::downloading);
  EXPECT_EQ(run.Label("FloatFrame"), "Loading");
  EXPECT_EQ(run.Label("EndingPage"), "Loading");
  // The first try fails; the retry after 2 s gets it.
  ASSERT_TRUE(run.Until([&] { return download->state == MoreGameUrlResObject::State::completed; }));
  EXPECT_EQ(run.server().Count("/files/game.apk"), 2u);
  EXPECT_EQ(run.Label("EndingPage"), "Install");
  EXPECT_TRUE(site->apkVerified);
  // The install call comes from the completed download itself, without a second tap, and only
  // after apkVerified was set.
  EXPECT_EQ(run.calls, (std::vector<std::string>{"full on", "install " + site->apkDiskPath}));
  // A later tap installs again.
  run.Tap("background");
  EXPECT_EQ(run.calls.back(), "install " + site->apkDiskPath);
  EXPECT_EQ(run.calls.size(), 3u);
}

TEST(MoreGamePackage, APackageThatFailsItsCheckIsDeletedAndNotInstalled) {
  PackageRun run;
  // Sixty-four letters "a" are a well-formed digest, so the package is refused by the comparison
  // and not by the format check.
  run.StorePackage(std::string(64, 'a'));
  run.client()->ShowRewardVideo(nullptr);
  auto* site = run.client()->FindGroup("v");
  run.Tap("background");
  ASSERT_TRUE(run.Until(
      [&] { return run.view()->download()->state == MoreGameUrlResObject::State::completed; }));
  // State completed means only that the transfer finished. The check comes after it, and here it
  // removes the file and makes no install call.
  EXPECT_FALSE(site->apkVerified);
  EXPECT_FALSE(std::filesystem::exists(site->apkDiskPath));
  EXPECT_EQ(run.calls, (std::vector<std::string>{"full on"}));
  // The click is still reported.
  ASSERT_TRUE(run.Until([&] { return run.server().Count("/api/sdk/v5/click") >= 1; }));
}

TEST(MoreGamePackage, ClosingTheViewMidDownloadLeavesNoPartialFile) {
  PackageRun run;
  run.StorePackage(std::string(64, 'a'));
  // The reply is held for 1500 ms so the close falls in the middle of the download; the later
  // sleep of 1700 ms outlasts it.
  run.server().SetFileDelay(1500);
  run.client()->ShowRewardVideo(nullptr);
  auto* site = run.client()->FindGroup("v");
  const std::string path = site->apkDiskPath;
  run.Tap("background");
  // Waiting for the request to reach the server makes sure a download is really running when the
  // view closes.
  ASSERT_TRUE(run.Until([&] { return run.server().Count("/files/game.apk") == 1; }));
  run.view()->Close();
  run.engine().RunFrames(3);
  EXPECT_EQ(MoreGameViewVideo::active(), nullptr);
  // The reply that the server still sends lands nowhere.
  std::this_thread::sleep_for(std::chrono::milliseconds(1700));
  run.engine().RunFrames(3);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Both names are checked, the final path and the ".part" one, and then the whole folder, so a
  // leftover under another name would show too.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(path).parent_path()));
  EXPECT_EQ(run.calls, (std::vector<std::string>{"full on", "full off"}));
}

}  // namespace
