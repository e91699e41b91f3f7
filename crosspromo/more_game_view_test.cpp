/*
 * Runs the native and splash views through the real client, with ads and creatives placed in its
 * store and cache beforehand. A test caches its files, calls Store, which also sets the client up,
 * and then shows a view and steps the engine. The checks follow what a player would see, the state
 * of the site, the reports that reach the server and the order of the callbacks.
 */
#include "crosspromo/more_game_view.h"

#include <gtest/gtest.h>

#include "crosspromo/more_game_events.h"
#include "crosspromo/more_game_view_native.h"
#include "crosspromo/more_game_view_splash.h"
#include "crosspromo/more_game_view_splash_full_screen.h"
#include "crosspromo/more_game_view_splash_half_screen.h"
#include "crosspromo/testing/promo_fixture.h"
#include "host/audio/audio_system.h"
#include "host/image/image.h"
#include "host/object_query.h"
#include "host/system_services.h"
#include "host/ui/button.h"
#include "host/ui/mask.h"
#include "host/ui/raw_image.h"
#include "host/ui/register.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"
#include "host/video/video_player.h"
#include "host/video/video_system.h"

namespace {

using promo_testing::Ad;
using Json = nlohmann::ordered_json;

// A w x h PNG of one colour.
std::string Png(int w, int h, std::uint8_t red) {
  host::image::Bitmap bitmap{w, h, {}};
  // Four bytes a pixel, with only red varying: a 40 x 20 image takes 800 rounds and 3200 bytes.
  for (int i = 0; i < w * h; ++i) bitmap.rgba.insert(bitmap.rgba.end(), {red, 40, 40, 255});
  auto bytes = host::image::EncodePng(bitmap);
  return std::string(bytes->begin(), bytes->end());
}

// A client whose stored ads are ready at set-up (their files written into
// the cache first); the server answers no launch.
class ViewRun : public promo_testing::PromoRun {
 public:
  ViewRun() {
    host::ui::RegisterUiComponents();
    host::video::RegisterVideoComponents();
    RegisterCrossPromotionComponents();
    server().Fail("appLaunch", 1000);
  }
  // Caches a file and gives its file object.
  Json Cached(const std::string& hash, const std::string& extension, const std::string& bytes) {
    std::filesystem::create_directories(dataDir() / "MoreGame");
    // The file is named by hash and extension, and binary mode keeps line-end translation from
    // altering the PNG bytes.
    std::ofstream(dataDir() / "MoreGame" / (hash + extension), std::ios::binary) << bytes;
    return {{"url", "https://cdn.example/" + hash + extension}, {"hash", hash}};
  }
  void Store(const Json& sites) {
    // The ads must be in the preferences before Setup, which picks them up from there.
    engine().prefs().SetString("moregame_buffer_v5.0.2", sites.dump());
    Setup();
  }
  std::string TextOf(host::GameObject* root, const std::string& name) {
    auto* found = host::FindObjectBelow(*root, host::ObjectPath::Name(name), {});
    auto* label = found ? found->GetComponent<host::ui::Text>() : nullptr;
    return label ? label->text() : "<none>";
  }
};

TEST(MoreGameViewNative, TheCardShowsTheSiteAndATapOpensItsTarget) {
  ViewRun run;
  Json ad = Ad(21, "Native");
  ad["material"]["images"] = Json::array({run.Cached("p1", ".png", Png(40, 20, 200))});
  run.Store({{"Moregame_home", ad}});
  auto* parent = host::GameObject::Create("MoreGameMovePoint");
  auto* client = run.client();
  ASSERT_TRUE(client->IsNativeReady("Moregame_home"));

  auto* view = client->ShowNativeWithSite("Moregame_home", "UI/Prefabs/MoreGame", parent);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject()->parent(), parent);
  EXPECT_EQ(MoreGameViewNative::active(), view);
  auto* site = client->FindGroup("Moregame_home");
  EXPECT_EQ(site->state(), MoreGameState::Displaying);
  // The store reads empty as soon as the only site is on display.
  EXPECT_EQ(run.Stored(), "");
  EXPECT_EQ(run.TextOf(view->gameObject(), "Title"), "Other Game");
  EXPECT_EQ(run.TextOf(view->gameObject(), "Description"), "Play it");
  ASSERT_EQ(view->textureSheet().size(), 1u);
  // One image has nothing to fade into, so no slideshow material is made.
  EXPECT_EQ(view->slideMaterial(), nullptr);
  // A card is up: a second one is not made, ready or not.
  EXPECT_EQ(client->ShowNativeWithSite("Moregame_home", "UI/Prefabs/MoreGame", parent), nullptr);
  EXPECT_EQ(parent->childCount(), 1u);

  // The button sits on the card's root, where Display added its listener.
  view->gameObject()->GetComponent<host::ui::Button>()->Press();
  EXPECT_EQ(host::SystemServices::lastOpenedUrl(), "https://game.example/page");
  // The display and click reports arrive some time after the tap, so the test steps until both
  // have been counted.
  ASSERT_TRUE(run.Until([&] {
    return run.server().Count("/api/sdk/v5/display") == 1 &&
           run.server().Count("/api/sdk/v5/click") == 1;
  }));
  // A card is not full screen: the sound stays.
  EXPECT_EQ(host::audio::MasterVolume(), 1);
  EXPECT_TRUE(run.calls.empty());

  // The card goes with its parent, without a close event; its site fetches
  // a new ad on the next frame.
  run.server().Fail("adList", 1000);
  host::GameObject::Destroy(parent);
  // Destroy only marks the parent; this step removes it with the card, whose release empties the
  // live slot.
  run.engine().Step();
  EXPECT_EQ(MoreGameViewNative::active(), nullptr);
  run.engine().Step();
  EXPECT_EQ(site->state(), MoreGameState::Processing);
  EXPECT_EQ(site->nextFetchDelay(), 2);
  EXPECT_TRUE(run.calls.empty());
}

TEST(MoreGameViewNative, AnExistingNodeShowsTheCardOrIsHidden) {
  ViewRun run;
  run.Store({{"n", Ad(1, "Native")}, {"s", Ad(2, "Splash")}});
  auto* client = run.client();
  auto* node = host::GameObject::Create("Node");
  // "s" holds a splash ad, so it can't fill a native node, and the refused node is switched off.
  EXPECT_EQ(client->ShowNativeInNode("s", node), nullptr);
  EXPECT_FALSE(node->activeSelf());
  // No placement is named here, so the client takes the one that holds a native ad, "n", and
  // switches the node back on.
  auto* view = client->ShowNativeInNode(node);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(node->activeSelf());
  EXPECT_EQ(view->moreGameGroup(), client->FindGroup("n"));
  auto* other = host::GameObject::Create("Other");
  // The first card is still live, so the second node gets none and is hidden.
  EXPECT_EQ(client->ShowNativeInNode(other), nullptr);
  EXPECT_FALSE(other->activeSelf());
  client->HideNative();
  EXPECT_EQ(MoreGameViewNative::active(), nullptr);
  // No frame has run since HideNative: the site is let go at once, not when the object is removed.
  EXPECT_EQ(client->FindGroup("n")->state(), MoreGameState::Waiting);
}

TEST(MoreGameViewSplash, TheFullScreenSplashCountsDownClosesAndCallsItsOpenerOnce) {
  ViewRun run;
  Json ad = Ad(5, "Splash");
  // Creative type 1 leads to the full-screen form, as the cast below confirms.
  ad["adFormatInfo"] = {{"creativeType", 1}, {"autoCloseDelay", 5}, {"closeTips", "Skip {0}s"}};
  run.Store({{"start", ad}});
  int closed = 0;
  // Starts at -1, which is no volume, so a callback that never ran can't pass for a muted one.
  float volumeAtClose = -1;
  std::vector<std::string> callsAtClose;
  run.client()->ShowSplash([&] {
    ++closed;
    volumeAtClose = host::audio::MasterVolume();
    callsAtClose = run.calls;
  });
  auto* view = dynamic_cast<MoreGameViewSplashFullScreen*>(MoreGameViewSplash::active());
  ASSERT_NE(view, nullptr);
  auto* root = view->gameObject();
  // The splash has been moved to the kept scene, so loading another scene does not remove it.
  EXPECT_EQ(root->scene(), run.engine().scenes().keptScene());
  EXPECT_EQ(host::audio::MasterVolume(), 0);
  EXPECT_EQ(run.calls, (std::vector<std::string>{"full on"}));
  // The first text is written by Display itself, before a frame has passed: 5 s rounds up to 5.
  EXPECT_EQ(run.TextOf(root, "Tips"), "Skip 5s");

  // A second splash is not opened: its caller goes on at once.
  int second = 0;
  run.client()->ShowSplash([&] { ++second; });
  EXPECT_EQ(second, 1);

  std::vector<std::string> shown;
  // At most 360 steps, so a splash that fails to close ends the test instead of hanging it.
  // Checking closed before each round also keeps root from being read after the close.
  for (int frame = 0; frame < 6 * 60 && closed == 0; ++frame) {
    const std::string tips = run.TextOf(root, "Tips");
    // Only a changed text is kept, which reduces some 300 frames to one entry a second.
    if (shown.empty() || shown.back() != tips) shown.push_back(tips);
    run.engine().Step();
  }
  // "Skip 0s" is absent because rounding up gives 1 until nothing is left, and below zero the
  // splash closes instead of writing a text.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Skip 5s", "Skip 4s", "Skip 3s", "Skip 2s", "Skip 1s"}));
  EXPECT_EQ(closed, 1);
  EXPECT_NEAR(run.engine().time(), 5, 0.05);
  // The opener ran after the view was gone and before the sound came back.
  EXPECT_EQ(volumeAtClose, 0);
  EXPECT_EQ(callsAtClose, (std::vector<std::string>{"full on"}));
  EXPECT_EQ(host::audio::MasterVolume(), 1);
  EXPECT_EQ(run.calls, (std::vector<std::string>{"full on", "full off"}));
  // Further frames show that the opener is not called again and that the template's object is
  // gone.
  run.engine().RunFrames(3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(run.engine().scenes().FindObject("MoreGameSplashTemplate"), nullptr);
}

TEST(MoreGameViewSplash, WithoutADelayTheSplashWaitsForItsCloseButton) {
  ViewRun run;
  Json ad = Ad(5, "Splash");
  // No autoCloseDelay is given, so the countdown doesn't start and the placeholder in the tips
  // stays unformatted.
  ad["adFormatInfo"] = {{"creativeType", 1}, {"closeTips", "Skip {0}"}};
  run.Store({{"start", ad}});
  int closed = 0;
  run.client()->ShowSplash([&] { ++closed; });
  auto* view = MoreGameViewSplash::active();
  ASSERT_NE(dynamic_cast<MoreGameViewSplashFullScreen*>(view), nullptr);
  EXPECT_EQ(run.TextOf(view->gameObject(), "Tips"), "Skip {0}");
  // Ten seconds is twice the delay of the countdown test, yet the splash must still be up.
  run.engine().RunFor(10);
  EXPECT_EQ(closed, 0);
  // A tap on the picture opens the target and keeps the splash.
  view->FindComponent<host::ui::Button>("VideoPlayer")->Press();
  EXPECT_EQ(host::SystemServices::lastOpenedUrl(), "https://game.example/page");
  EXPECT_EQ(MoreGameViewSplash::active(), view);
  view->FindComponent<host::ui::Button>("Close")->Press();
  // Close runs inside the tap: the opener is called, the live slot emptied and the site back to
  // Waiting without another frame.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(MoreGameViewSplash::active(), nullptr);
  EXPECT_EQ(run.client()->FindGroup("start")->state(), MoreGameState::Waiting);
}

TEST(MoreGameViewSplash, TheHalfScreenSplashShowsTheAppAndClosesOnContinue) {
  ViewRun run;
  Json ad = Ad(6, "Splash");
  // With no creativeType given, the half-screen form is chosen.
  ad["adFormatInfo"] = {{"jumpTips", "Tap to play"}, {"adTitle", "Try this"}};
  run.Store({{"start", ad}});
  int closed = 0;
  run.client()->ShowSplash([&] { ++closed; });
  auto* view = dynamic_cast<MoreGameViewSplashHalfScreen*>(MoreGameViewSplash::active());
  ASSERT_NE(view, nullptr);
  auto* root = view->gameObject();
  EXPECT_EQ(run.TextOf(root, "title"), "Try this");
  EXPECT_EQ(run.TextOf(root, "description"), "Tap to play");
  EXPECT_EQ(run.TextOf(root, "appname"), "Tile Town");
  auto* icon = view->FindComponent<host::ui::RawImage>("appicon");
  // This run has no app icon, so the image must be transparent.
  EXPECT_EQ(icon->color().a, 0);
  // The half-screen form has no countdown, so time alone doesn't close it.
  run.engine().RunFor(10);
  EXPECT_EQ(closed, 0);
  view->FindComponent<host::ui::Button>("Continue")->Press();
  EXPECT_EQ(closed, 1);
}

TEST(MoreGameView, ASlideshowCrossFadesItsImagesOnUnscaledTime) {
  ViewRun run;
  Json ad = Ad(1, "Native");
  ad["material"]["images"] = Json::array({run.Cached("a", ".png", Png(40, 20, 10)),
                                          run.Cached("b", ".png", Png(40, 20, 20)),
                                          run.Cached("c", ".png", Png(40, 20, 30))});
  run.Store({{"n", ad}});
  auto* view =
      run.client()->ShowNativeWithSite("n", "UI/Prefabs/MoreGame", host::GameObject::Create("P"));
  ASSERT_NE(view, nullptr);
  const auto& sheet = view->textureSheet();
  ASSERT_EQ(sheet.size(), 3u);
  auto material = view->slideMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader, "Nubo/UI/MultiTex");
  auto* frame = view->FindComponent<host::ui::RawImage>("VideoPlayer");
  EXPECT_EQ(frame->material(), material);
  // With game time stopped, only a tween on unscaled time can still advance the slides.
  run.engine().SetTimeScale(0);
  // Each image stands for 1 s, then fades into the next over 1 s.
  const std::pair<float, int> steps[] = {{0.5f, 0}, {1.0f, 0}, {1.0f, 1}, {2.0f, 2}, {2.0f, 0}};
  // The waits add up to 0.5, 1.5, 2.5, 4.5 and 6.5 s. An image takes 2 s in all, so at 1.5 s image
  // 0 is still the main texture, half faded, and at 6.5 s the show has come round to it again.
  for (auto [seconds, shown] : steps) {
    run.engine().RunFor(seconds);
    EXPECT_EQ(frame->texture(), sheet[shown]) << "after " << seconds;
    // The second texture is the one being faded in; after the last image, (2 + 1) % 3 gives the
    // first.
    EXPECT_EQ(material->textures["_SecondTex"], sheet[(shown + 1) % 3]);
  }
  run.engine().RunFor(1.0f);
  // At 7.5 s the second round is 1.5 s old: image 0 stood from 6 to 7 s and is now halfway through
  // its fade.
  EXPECT_NEAR(material->GetFloat("_SecondTexFade"), 0.5f, 0.05f);
}

TEST(MoreGameView, ImagesFitTheFrameAndFitOutsideIsClippedByTheWrapper) {
  struct Case {
    const char* aspect;
    host::Vec2 size;
  };
  // The home card's frame is 192 x 110; the image is 400 x 100.
  const Case cases[] = {
      {"FitInside", {192, 48}}, {"FitOutside", {440, 110}}, {"Stretch", {192, 48}}};
  // Inside, the width decides: 192 / 400 = 0.48, and 100 x 0.48 = 48. Outside, the height decides:
  // 110 / 100 = 1.1, and 400 x 1.1 = 440. For a still image, Stretch gives the same size as
  // FitInside.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aspect);
    // Each case has a client of its own, so no live card from the case before blocks the next.
    ViewRun run;
    Json ad = Ad(1, "Native");
    ad["material"]["images"] = Json::array({run.Cached("w", ".png", Png(400, 100, 90))});
    ad["adFormatInfo"] = {{"aspectRatio", c.aspect}};
    run.Store({{"n", ad}});
    auto* parent = host::GameObject::Create("P");
    auto* view = run.client()->ShowNativeWithSite("n", "UI/Prefabs/MoreGame", parent);
    ASSERT_NE(view, nullptr);
    auto* frame = view->FindComponent<host::ui::RawImage>("VideoPlayer");
    EXPECT_EQ(frame->transform().sizeDelta(), c.size);
    auto* wrapper = frame->gameObject()->parent();
    EXPECT_EQ(wrapper->name(), "__RectMask__");
    EXPECT_NE(wrapper->GetComponent<host::ui::RectMask2D>(), nullptr);
    // The wrapper has the frame's original size and its place under the card, so whatever exceeds
    // 192 x 110 is cut off.
    EXPECT_EQ(wrapper->transform().sizeDelta(), (host::Vec2{192, 110}));
    EXPECT_EQ(wrapper->parent(), view->gameObject());
  }
}

TEST(MoreGameView, AVideoPlaysLoopingFromTheCacheIntoATextureOfTheFramesSize) {
  ViewRun run;
  Json ad = Ad(1, "Native");
  ad["material"]["videoHash"] = "vid";
  ad["material"]["videoUrl"] = "https://cdn.example/clip.mp4";
  // The content need not decode, since only the player's settings are checked. The address ends in
  // clip.mp4 while the file is vid.mp4: the hash names the cached file.
  run.Cached("vid", ".mp4", "not really a video");
  ad["adFormatInfo"] = {{"aspectRatio", "Stretch"}};
  run.Store({{"n", ad}});
  auto* view =
      run.client()->ShowNativeWithSite("n", "UI/Prefabs/MoreGame", host::GameObject::Create("P"));
  ASSERT_NE(view, nullptr);
  auto* player = view->videoPlayer();
  ASSERT_NE(player, nullptr);
  // The player is given the path on disk, not the ad's address.
  EXPECT_EQ(player->url(), (run.dataDir() / "MoreGame" / "vid.mp4").lexically_normal().string());
  EXPECT_TRUE(player->isLooping);
  EXPECT_EQ(player->aspectRatio, host::video::VideoAspectRatio::Stretch);
  auto* frame = view->FindComponent<host::ui::RawImage>("VideoPlayer");
  ASSERT_NE(player->targetTexture(), nullptr);
  // Player and frame share one texture, which is how the video reaches the screen.
  EXPECT_EQ(frame->texture(), player->targetTexture());
  EXPECT_EQ(player->targetTexture()->width(), 192);
  EXPECT_EQ(player->targetTexture()->height(), 110);
  EXPECT_TRUE(view->textureSheet().empty());
}

}  // namespace
