/*
 * Connects a download button's child objects to a package download: the fill image follows the
 * progress, the label follows the start and completion events, and a tap goes to the download and,
 * once it is complete, on to the install callback.
 */
#include "crosspromo/more_game_view_video_download_button.h"

#include "crosspromo/more_game_url_res_object.h"
#include "host/game_object.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/weak_call.h"

// Call it once per button, since each call adds another click listener and another pair of
// download listeners. A null urlApk is allowed: the labels then stay as they are and taps do
// nothing.
void MoreGameViewVideoDownloadButton::Init(
    MoreGameUrlResObject* urlApk, std::string downloadingStr, std::string completedStr,
    std::function<void(MoreGameUrlResObject&)> installCallback) {
  mInstallCallback = std::move(installCallback);
  auto* value = gameObject()->Find("value");
  auto* desc = gameObject()->Find("desc");
  mValue = value ? value->GetComponent<host::ui::Image>() : nullptr;
  mDesc = desc ? desc->GetComponent<host::ui::Text>() : nullptr;
  auto* button = gameObject()->GetComponent<host::ui::Button>();
  if (!button) button = gameObject()->AddComponent<host::ui::Button>();
  if (auto* image = mValue.get()) button->SetTargetGraphic(image);
  host::Handle<MoreGameViewVideoDownloadButton> self(this);
  button->onClick.AddListener(host::WeakCall(this, &MoreGameViewVideoDownloadButton::OnClick));
  mUrlApk = urlApk;
  if (urlApk) {
    // The listener holds a handle and tests it, so an event that arrives after the button is gone
    // does nothing.
    urlApk->onStart.push_back([self](MoreGameUrlResObject&) {
      if (auto* b = self.get()) b->OnStartDownload();
    });
    urlApk->onCompleted.push_back([self](MoreGameUrlResObject&) {
      if (auto* b = self.get()) b->OnDownloadCompleted();
    });
  }
  mDownloadingStr = std::move(downloadingStr);
  mCompletedStr = std::move(completedStr);
}

void MoreGameViewVideoDownloadButton::OnFrame() {
  auto* download = mUrlApk.get();
  auto* value = mValue.get();
  // Only a running download moves the bar, so the 0 and 1 set by the event handlers are not
  // overwritten.
  if (download && value && download->state == MoreGameUrlResObject::State::downloading)
    value->SetFillAmount(download->progress);
}

void MoreGameViewVideoDownloadButton::OnClick() {
  auto* download = mUrlApk.get();
  if (!download) return;
  download->Launch();
  // The state is read after Launch, so a tap that leaves the download still running stops here.
  if (mUrlApk && download->state == MoreGameUrlResObject::State::completed && mInstallCallback)
    mInstallCallback(*download);
}

void MoreGameViewVideoDownloadButton::OnStartDownload() {
  if (auto* value = mValue.get()) value->SetFillAmount(0);
  if (auto* desc = mDesc.get()) desc->SetText(mDownloadingStr);
}

void MoreGameViewVideoDownloadButton::OnDownloadCompleted() {
  if (auto* value = mValue.get()) value->SetFillAmount(1);
  if (auto* desc = mDesc.get()) desc->SetText(mCompletedStr);
}
