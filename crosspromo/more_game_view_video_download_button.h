#pragma once
// A download button of the video view, added to each object named
// "download": its direct child "value" (a fillable image, also the tap area)
// shows the download's progress, "desc" its label. A tap starts the
// download, and once the package is there runs the install callback.
#include <functional>
#include <string>

#include "host/component.h"
#include "host/handle.h"

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui
class MoreGameUrlResObject;

class MoreGameViewVideoDownloadButton : public host::Component {
 public:
  HOST_COMPONENT(MoreGameViewVideoDownloadButton)
  HOST_PROPERTIES(MoreGameViewVideoDownloadButton)

  void Init(MoreGameUrlResObject* urlApk, std::string downloadingStr, std::string completedStr,
            std::function<void(MoreGameUrlResObject&)> installCallback);
  void OnFrame() override;
  void OnClick();

 private:
  void OnStartDownload();
  void OnDownloadCompleted();

  host::Handle<host::ui::Image> mValue;
  host::Handle<host::ui::Text> mDesc;
  std::function<void(MoreGameUrlResObject&)> mInstallCallback;
  host::Handle<MoreGameUrlResObject> mUrlApk;
  std::string mDownloadingStr;
  std::string mCompletedStr;
};
