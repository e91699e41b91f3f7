/*
 * Runs a video ad through its states: playing, possibly skippable, possibly rewarded, then the
 * ending page and the close. OnWake wires the buttons and hides the later pages, Display sets
 * three countdowns and prepares a package download if the target is an app, and OnFrame runs the
 * countdowns and changes mState. Pauses are counted, so the feedback page, a loss of focus and the
 * ending page can overlap. Close finally tells the opener whether the reward was earned.
 */
#include "crosspromo/more_game_view_video.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "crosspromo/more_game_group.h"
#include "crosspromo/more_game_url_res_object.h"
#include "crosspromo/more_game_view_video_download_button.h"
#include "crosspromo/package_check.h"
#include "crosspromo/tips_format.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/time.h"
#include "host/transform.h"
#include "host/tween/ease.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/raw_image.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"
#include "host/video/video_player.h"

namespace {

// Seconds for mSkipTime when skipping is not allowed: more than eleven days of play, so it doesn't
// run out in practice.
constexpr float kNever = 999999;

std::shared_ptr<host::ui::Texture> Decode(const std::optional<FileRes>& file) {
  if (!file) return nullptr;
  return host::ui::Texture::FromFile(file->diskPath);
}

}  // namespace

MoreGameViewVideo* MoreGameViewVideo::Create() {
  auto* object = host::Resources::Instantiate(kTemplate);
  if (!object) {
    host::Log::Error(std::string("cross-promotion: the video template ") + kTemplate +
                     " does not load");
    return nullptr;
  }
  return object->AddComponent<MoreGameViewVideo>();
}

// Wraps the handler so that a tap does nothing once the view is gone or released. A missing button
// is logged and skipped, and the others still get bound.
void MoreGameViewVideo::Bind(const char* name, void (MoreGameViewVideo::*handler)()) {
  auto* object = Child(name);
  auto* button = object ? object->GetComponent<host::ui::Button>() : nullptr;
  if (!button) {
    host::Log::Error(std::string("cross-promotion: the video view has no button \"") + name + "\"");
    return;
  }
  host::Handle<MoreGameViewVideo> self(this);
  button->onClick.AddListener([self, handler] {
    if (auto* view = self.get(); view && !view->released()) (view->*handler)();
  });
}

void MoreGameViewVideo::OnWake() {
  MoreGameViewGenericity::OnWake();
  host::GameObject::KeepAcrossLoads(gameObject());
  Bind("Close", &MoreGameViewVideo::OnClickClose);
  Bind("background", &MoreGameViewVideo::OnClickBackground);
  Bind("Feedback", &MoreGameViewVideo::OnClickFeedback);
  Bind("Sound", &MoreGameViewVideo::OnClickSound);
  Bind("Indicate", &MoreGameViewVideo::OnClickIndicate);
  Bind("FeedbackPageCover", &MoreGameViewVideo::OnClickFeedbackPageCover);
  if (auto* items = Child("FeedbackPageItems")) {
    host::Handle<MoreGameViewVideo> self(this);
    for (auto* button : items->GetComponentsInChildren<host::ui::Button>(true)) {
      // The choices share one handler, so each listener carries its own button's object to tell
      // which one was tapped.
      host::Handle<host::GameObject> choice(button->gameObject());
      button->onClick.AddListener([self, choice] {
        if (auto* view = self.get(); view && !view->released() && choice)
          view->OnClickFeedbackItem(choice.get());
      });
    }
  }
  for (const char* hidden : {"Close", "EndingPage", "FeedbackPage"})
    if (auto* object = Child(hidden)) object->SetActive(false);
  if (auto* tips = FindComponent<host::ui::CanvasGroup>("TipsFrame")) tips->SetAlpha(0);
  // The card waits at -150, from where InitFloatFrame later slides it up to 100.
  if (auto* card = Child("FloatFrame")) card->transform().SetAnchoredPosition({0, -150});
}

// The base comes first because it takes the site and sets up the creative; the code below relies
// on videoPlayer() already being known. A null site leaves the countdowns untouched.
void MoreGameViewVideo::Display(MoreGameGroup* site) {
  MoreGameView::Display(site);
  if (!site) return;
  const MoreGameMaterial& material = site->material();
  mAppIcon = Decode(material.icon);
  mEndingBackground = Decode(material.endingBackground);
  // An ad of still images has no player, and so no sound to switch.
  if (auto* sound = Child("Sound")) sound->SetActive(videoPlayer() != nullptr);

  const auto* info = site->adFormatInfo();
  const int duration = info ? info->duration : 0;
  mPlayTime = static_cast<float>(duration);
  // The reward can't come later than the end: with a duration of 30, a rewardDelay of 40 becomes
  // 30. Other formats leave mRewardTime at its initial value.
  if (site->adFormat == MoreGameFormat::RewardVideo)
    mRewardTime = static_cast<float>(std::clamp(info ? info->rewardDelay : 0, 0, duration));
  const int closable = info ? info->closableDelay : 0;
  // A negative delay means the ad can't be skipped, and 0 makes it skippable after the first
  // frame.
  mSkipTime = closable < 0 ? kNever : static_cast<float>(closable);

  if (auto* player = videoPlayer()) {
    player->audioOutputMode = host::video::VideoAudioOutputMode::Direct;
    // These are the same two tracks that OnClickSound mutes.
    player->controlledAudioTrackCount = 2;
    player->EnableAudioTrack(0, true);
    player->EnableAudioTrack(1, true);
    player->SetEnabled(false);
    player->SetEnabled(true);
  }

  MoreGameUrlResObject* download = nullptr;
  if (site->targetType == MoreGameTargetType::Downloadable_App) {
    auto* engine = host::Engine::Instance();
    if (engine && !engine->dataDir().empty()) {
      const auto folder = (engine->dataDir() / "temp_apk").lexically_normal();
      std::error_code ec;
      // Emptying the folder first keeps packages from earlier views from piling up. Errors go to
      // ec and don't stop the ad.
      std::filesystem::remove_all(folder, ec);
      std::filesystem::create_directories(folder, ec);
      // The clock is read in units of 100 ns, so one second is 10,000,000. Together with the
      // random draw, this gives each view a file name of its own.
      const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count() /
                         100;
      const int draw = engine->random().Range(0, 2147483647);
      site->apkDiskPath = (folder / (std::to_string(ticks) + "_" + std::to_string(draw))).string();
      // Reset for the new file; only the check in OnInstallApk can set it to true.
      site->apkVerified = false;
      download = MoreGameUrlResObject::Create(site->url, site->apkDiskPath, gameObject());
      download_ = download;
      host::Handle<MoreGameViewVideo> self(this);
      // Completion leads to OnInstallApk by itself, without a further tap. The handle covers a
      // view that is gone by then.
      download->onCompleted.push_back([self](MoreGameUrlResObject& done) {
        if (auto* view = self.get()) view->OnInstallApk(done);
      });
    } else {
      host::Log::Warning("cross-promotion: no data folder to download the package into");
    }
  }
  // Both places get the same download, or null, in which case their buttons keep only the initial
  // text.
  InitFloatFrame(download);
  InitEndingPage(download);
}

// Called for the card first and then for the ending page. With a download, the last object found
// becomes mDownloadButton, the one a tap on the background is passed to.
void MoreGameViewVideo::InitDownloadButton(host::GameObject* object,
                                           MoreGameUrlResObject* download) {
  if (!object) return;
  auto* site = moreGameGroup();
  const MoreGameMaterial* material = site ? &site->material() : nullptr;
  if (download) {
    auto* button = object->GetComponent<MoreGameViewVideoDownloadButton>();
    if (!button) button = object->AddComponent<MoreGameViewVideoDownloadButton>();
    host::Handle<MoreGameViewVideo> self(this);
    button->Init(download, material ? material->buttonTextDownloading.value_or("") : "",
                 material ? material->buttonTextCompleted.value_or("") : "",
                 [self](MoreGameUrlResObject& done) {
                   if (auto* view = self.get()) view->OnInstallApk(done);
                 });
    mDownloadButton = button;
  }
  // Written after Init, so the initial text is what the button shows at first.
  if (auto* desc = FindComponent<host::ui::Text>(object, "desc"))
    desc->SetText(material ? material->buttonTextInitial.value_or("") : "");
  if (auto* value = FindComponent<host::ui::Image>(object, "value")) value->SetFillAmount(1);
}

void MoreGameViewVideo::InitFloatFrame(MoreGameUrlResObject* download) {
  auto* card = Child("FloatFrame");
  auto* site = moreGameGroup();
  if (!card || !site) return;
  InitDownloadButton(FindAll(card, "download"), download);
  const auto* info = site->adFormatInfo();
  // The slide takes 0.3 s and starts cardDelay seconds after the view is shown, or at once without
  // format info.
  host::tween::MoveAnchoredY(card->transform(), 100, 0.3f)
      .SetDelay(static_cast<float>(info ? info->cardDelay : 0));
  if (auto* t = FindComponent<host::ui::Text>(card, "description"))
    t->SetText(site->material().description);
  if (auto* t = FindComponent<host::ui::Text>(card, "appname")) t->SetText(site->material().title);
  if (auto* icon = FindComponent<host::ui::RawImage>(card, "appicon")) icon->SetTexture(mAppIcon);
}

// Fills the page while it is still hidden, so Switch2Ending only has to show it.
void MoreGameViewVideo::InitEndingPage(MoreGameUrlResObject* download) {
  auto* site = moreGameGroup();
  if (!site) return;
  const MoreGameMaterial& material = site->material();
  InitDownloadButton(FindAll(Child("EndingPage"), "download"), download);
  if (auto* bg = FindComponent<host::ui::RawImage>("EndingBG")) bg->SetTexture(mEndingBackground);
  auto* frame = Child("EndingFrame");
  if (!frame) return;
  auto text = [&](const char* name, const std::string& value) {
    if (auto* t = FindComponent<host::ui::Text>(frame, name)) t->SetText(value);
  };
  text("description", material.description);
  text("appname", material.title);
  text("comment", material.endingComments.value_or(""));
  char score[32];
  // One decimal place, so a rating of 4 reads "4.0".
  std::snprintf(score, sizeof score, "%.1f", material.endingStar);
  text("score", score);
  if (auto* icon = FindComponent<host::ui::RawImage>(frame, "appicon")) icon->SetTexture(mAppIcon);
  if (auto* stars = Find(frame, "stars"))
    for (std::size_t i = 0; i < 5 && i < stars->childCount(); ++i) {
      auto* star = stars->child(i);
      auto* fill = star->childCount() ? star->child(0)->GetComponent<host::ui::Image>() : nullptr;
      if (fill)
        fill->SetFillAmount(
            static_cast<float>(std::clamp(material.endingStar - static_cast<double>(i), 0.0, 1.0)));
    }
}

// The countdowns stand still during a pause, on the ending page and after the release. All three
// lose the same frame time, so their order of expiry follows from their starting values.
void MoreGameViewVideo::OnFrame() {
  if (pause() || mState == state::ending || released()) return;
  auto* site = moreGameGroup();
  if (!site) return;
  const float dt = host::Time::deltaTime();
  mRewardTime -= dt;
  mPlayTime -= dt;
  mSkipTime -= dt;
  const bool interstitial = site->adFormat == MoreGameFormat::Interstitial;
  // An interstitial counts down to the end of play, other formats to the reward. Rounding up shows
  // 3 for 2.1 s left.
  const auto number = static_cast<long long>(std::ceil(interstitial ? mPlayTime : mRewardTime));
  const auto* info = site->adFormatInfo();
  if (mState == state::playing_skip) {
    SetIndicateText(FormatTips(info && info->skipTips ? *info->skipTips : "", number));
  } else if (mState == state::playing) {
    SetIndicateText(FormatTips(info && info->closeTips ? *info->closeTips : "", number));
    // The skip text first appears on the next frame, since this frame's text is already written.
    if (mSkipTime < 0) mState = state::playing_skip;
  }
  // Handled before the end of play: when both run out in one frame, the reward is recorded before
  // Switch2Ending reads it. The new state makes this run once, although mRewardTime stays below
  // zero, and the completion text replaces the number just written.
  if (mRewardTime < 0 && mState != state::playing_rewardsGetted) {
    ShowCloseBtn();
    rewardsHasGetted_ = true;
    SetIndicateText(info && info->completeTips ? *info->completeTips : "");
    if (auto* badge = Child("Indicate")) host::tween::MoveAnchoredX(badge->transform(), -130, 0.3f);
    mState = state::playing_rewardsGetted;
  }
  if (mPlayTime < 0) Switch2Ending();
}

void MoreGameViewVideo::OnFocusChanged(bool focused) {
  SetPause(!focused);
}

// Counts reasons to pause, so each true needs a matching false. If the feedback page is open (1)
// and focus is lost (2), regaining focus gives 1 and the video stays paused; closing the page
// gives 0 and it plays.
void MoreGameViewVideo::SetPause(bool paused) {
  mPauseTimes += paused ? 1 : -1;
  if (auto* player = videoPlayer()) {
    if (mPauseTimes <= 0)
      player->Play();
    else
      player->Pause();
  }
}

void MoreGameViewVideo::SetIndicateText(const std::string& value) {
  auto* label = FindComponent<host::ui::Text>("IndicateText");
  if (!label) return;
  label->SetText(value);
  if (auto* badge = Child("Indicate")) {
    auto& rect = badge->transform();
    // The width is measured after the new text is set, with 50 added as margin: a text 120 wide
    // gives a badge of 170.
    rect.SetSizeDelta({label->preferredWidth() + 50, rect.sizeDelta().y});
  }
}

// Can run twice, at the reward and at the ending. Killing the old tween and starting again from
// scale 0 keeps the two from competing; the button then grows in after 1 s.
void MoreGameViewVideo::ShowCloseBtn() {
  auto* close = Child("Close");
  if (!close) return;
  host::tween::KillTarget(close->transform());
  close->transform().SetLocalScale({0, 0, 0});
  host::tween::Scale(close->transform(), 1, 0.15f).SetDelay(1);
  close->SetActive(true);
}

void MoreGameViewVideo::Switch2Ending() {
  ShowCloseBtn();
  if (auto* card = Child("FloatFrame")) {
    // The card's slide up may still be waiting for its delay; left alive, it would bring the card
    // back over the ending page.
    host::tween::KillTarget(card->transform());
    host::tween::MoveAnchoredY(card->transform(), -150, 0.3f);
  }
  if (auto* sound = Child("Sound")) sound->SetActive(false);
  if (auto* page = Child("EndingPage")) page->SetActive(true);
  if (auto* frame = Child("EndingFrame")) {
    frame->transform().SetAnchoredPosition({0, -100});
    host::tween::MoveAnchoredY(frame->transform(), 50, 0.3f).SetEase(host::tween::Ease::OutBack);
  }
  // The badge stays only to show an earned reward.
  if (auto* badge = Child("Indicate")) badge->SetActive(rewardsHasGetted_);
  mState = state::ending;
  // This pause has no matching release, so closing the feedback page here takes the count from 2
  // to 1 and the video stays stopped.
  SetPause(true);
}

// Closing takes two taps: the first leads to the ending page, the second ends the view.
void MoreGameViewVideo::OnClickClose() {
  if (mState == state::ending)
    Close();
  else
    Switch2Ending();
}

void MoreGameViewVideo::OnClickIndicate() {
  // In the other states the badge is just a display, and a tap on it does nothing.
  if (mState == state::playing_skip) Switch2Ending();
}

void MoreGameViewVideo::OnClickBackground() {
  // With a download, a tap beside the controls acts as a tap on the download button; otherwise it
  // is the plain click-through.
  if (auto* button = mDownloadButton.get())
    button->OnClick();
  else
    Present();
}

void MoreGameViewVideo::OnClickSound() {
  mMute = !mMute;
  if (auto* player = videoPlayer()) {
    player->SetDirectAudioMute(0, mMute);
    player->SetDirectAudioMute(1, mMute);
  }
  if (auto* image = FindComponent<host::ui::Image>("Sound"))
    image->SetSprite(
        host::ui::LoadSprite(mMute ? "Textures/moreGameSound_Off" : "Textures/moreGameSound_On"));
}

void MoreGameViewVideo::OnClickFeedback() {
  if (auto* page = Child("FeedbackPage")) page->SetActive(true);
  SetPause(true);
}

void MoreGameViewVideo::OnClickFeedbackPageCover() {
  if (auto* page = Child("FeedbackPage")) page->SetActive(false);
  SetPause(false);
}

void MoreGameViewVideo::OnClickFeedbackItem(host::GameObject* choice) {
  auto* label = FindComponent<host::ui::Text>(choice, "text");
  Feedback(label ? label->text() : "");
  if (auto* sound = Child("Sound")) sound->transform().SetAnchoredPosition({100, 0});
  // Hiding the "Feedback" button as well limits the player to one choice per view.
  for (const char* hidden : {"FeedbackPage", "Feedback"})
    if (auto* object = Child(hidden)) object->SetActive(false);
  // Releases the pause taken by OnClickFeedback, as the page's cover does when no choice is made.
  SetPause(false);
  ShowTips();
}

void MoreGameViewVideo::ShowTips() {
  auto* tips = FindComponent<host::ui::CanvasGroup>("TipsFrame");
  if (!tips) return;
  tips->SetAlpha(1);
  // A fade left from an earlier call is dropped, so the tips stay fully visible for 1 s and then
  // fade over another.
  host::tween::KillTarget(tips);
  host::tween::Fade(*tips, 0, 1).SetDelay(1);
}

// Reached both from the completed download and from the download buttons. packageChecked_ limits
// the check to the first completed call, and the path must be the one Display gave the site; later
// calls go straight to Present.
void MoreGameViewVideo::OnInstallApk(MoreGameUrlResObject& download) {
  auto* site = moreGameGroup();
  if (site && !packageChecked_ && download.state == MoreGameUrlResObject::State::completed &&
      download.diskPath == site->apkDiskPath) {
    packageChecked_ = true;
    site->apkVerified = PackageCheck::Passes(download.diskPath, site->apkSha256);
    if (!site->apkVerified) {
      host::Log::Warning("cross-promotion: the downloaded package failed its check and is deleted");
      std::error_code ec;
      std::filesystem::remove(download.diskPath, ec);
    }
  }
  Present();
}

void MoreGameViewVideo::Close() {
  // The callback and the result are taken out before the base closes the view and runs its own
  // callbacks, so the reward report depends on nothing they change. It therefore comes after
  // onInstanceClosed.
  auto rewards = std::move(onCloseWithRewards);
  const bool earned = rewardsHasGetted_;
  MoreGameView::Close();
  if (rewards) rewards(earned);
}

void MoreGameViewVideo::OnReleased() {
  // The base part empties the live slot, so another video view can count as live; the view then
  // drops its hold on both textures.
  MoreGameViewGenericity::OnReleased();
  mAppIcon.reset();
  mEndingBackground.reset();
}
