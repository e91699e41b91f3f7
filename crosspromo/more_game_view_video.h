#pragma once
// The full-screen video ad (rewarded video or interstitial): the creative
// with a countdown badge, the reward after a set time, skipping after a set
// time, a floating card of the promoted game, an ending page with picture,
// rating, comment and download button, and a feedback page. A promoted
// package is downloaded by the view and handed on (through the click-through)
// only once it passed its check.
#include <functional>
#include <memory>
#include <string>

#include "crosspromo/more_game_view_genericity.h"

namespace host::ui {
class Texture;
}
class MoreGameUrlResObject;
class MoreGameViewVideoDownloadButton;

class MoreGameViewVideo : public MoreGameViewGenericity<MoreGameViewVideo> {
 public:
  HOST_COMPONENT(MoreGameViewVideo)
  HOST_PROPERTIES(MoreGameViewVideo)

  enum class state { playing = 0, playing_skip = 1, playing_rewardsGetted = 2, ending = 3 };
  static constexpr const char* kTemplate = "Prefabs/MoreGameVideoTemplate";

  // The template instantiated as a root object with the view on it; null
  // when the template does not load.
  static MoreGameViewVideo* Create();

  void OnWake() override;
  void Display(MoreGameGroup* site) override;
  void OnFrame() override;
  void OnFocusChanged(bool focused) override;
  void Close() override;

  bool pause() const { return mPauseTimes > 0; }
  void SetPause(bool paused);
  bool rewardsHasGetted() const { return rewardsHasGetted_; }
  state currentState() const { return mState; }
  bool muted() const { return mMute; }
  MoreGameViewVideoDownloadButton* downloadButton() const { return mDownloadButton.get(); }
  MoreGameUrlResObject* download() const { return download_.get(); }

  void SetIndicateText(const std::string& text);
  void ShowCloseBtn();
  void Switch2Ending();
  void OnClickClose();
  void OnClickIndicate();
  void OnClickBackground();
  void OnClickSound();
  void OnClickFeedback();
  void OnClickFeedbackPageCover();
  void OnClickFeedbackItem(host::GameObject* choice);
  void ShowTips();
  // A finished package download, or a tap on a finished download button:
  // checks the package once, then the click-through.
  void OnInstallApk(MoreGameUrlResObject& download);

  // Called after the view closed, with whether the reward was earned.
  std::function<void(bool)> onCloseWithRewards;

 protected:
  void OnReleased() override;

 private:
  void InitFloatFrame(MoreGameUrlResObject* download);
  void InitEndingPage(MoreGameUrlResObject* download);
  void InitDownloadButton(host::GameObject* object, MoreGameUrlResObject* download);
  host::GameObject* Child(const char* name) const { return FindAll(name); }
  void Bind(const char* name, void (MoreGameViewVideo::*handler)());

  bool rewardsHasGetted_ = false;
  int mPauseTimes = 0;
  state mState = state::playing;
  float mRewardTime = 999999;
  float mPlayTime = 999999;
  float mSkipTime = 999999;
  bool mMute = false;
  std::shared_ptr<host::ui::Texture> mAppIcon;
  std::shared_ptr<host::ui::Texture> mEndingBackground;
  host::Handle<MoreGameViewVideoDownloadButton> mDownloadButton;
  host::Handle<MoreGameUrlResObject> download_;
  bool packageChecked_ = false;
};
