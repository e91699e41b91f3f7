#pragma once
// One address downloaded straight into one file, on its own object under the
// view that needs it: waitting -> downloading -> completed, never back. A
// failed download is tried again after 2, 4, 8 ... s for as long as the
// object lives; destroying it aborts the request in flight and removes the
// partial file.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/component.h"

namespace host {
class GameObject;
class Sequence;
}  // namespace host
namespace more_game_request {
struct Reply;
}

class MoreGameUrlResObject : public host::Component {
 public:
  HOST_COMPONENT(MoreGameUrlResObject)
  HOST_PROPERTIES(MoreGameUrlResObject)

  enum class State { waitting = 0, downloading = 1, completed = 2 };
  static constexpr const char* kObjectName = "__moregame__urlres__object__";

  static MoreGameUrlResObject* Create(const std::string& url, const std::string& saveDiskPath,
                                      host::GameObject* parent);

  // Starts the download (only while waitting); a file already at diskPath
  // completes it at once.
  void Launch();

  void OnWake() override;
  void OnFrame() override;
  void OnDestroyed() override;

  std::vector<std::function<void(MoreGameUrlResObject&)>> onStart;
  std::vector<std::function<void(MoreGameUrlResObject&)>> onCompleted;

  std::string url;
  std::string diskPath;
  State state = State::waitting;
  float progress = 0;
  float retryDelay() const { return retryDelay_; }

 private:
  host::Sequence Download();
  void Raise(std::vector<std::function<void(MoreGameUrlResObject&)>>& callbacks);

  std::shared_ptr<more_game_request::Reply> request_;
  std::shared_ptr<float> received_;
  float retryDelay_ = 2;
};
