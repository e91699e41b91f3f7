/*
 * Downloads one address into one file and reports progress and completion through callback lists.
 * Launch either completes at once from a file on disk or starts the Download sequence, which waits
 * on a shared reply. While that runs, OnFrame copies the received share into progress; a failure
 * schedules the same sequence again through the registered "DelayDownload" method.
 */
#include "crosspromo/more_game_url_res_object.h"

#include <system_error>

#include "crosspromo/more_game_request.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/sequence.h"

MoreGameUrlResObject* MoreGameUrlResObject::Create(const std::string& url,
                                                   const std::string& saveDiskPath,
                                                   host::GameObject* parent) {
  auto* object = host::GameObject::Create(kObjectName, parent);
  auto* download = object->AddComponent<MoreGameUrlResObject>();
  download->url = url;
  download->diskPath = saveDiskPath;
  return download;
}

void MoreGameUrlResObject::OnWake() {
  // The registered function holds a handle rather than a bare pointer, and does nothing once the
  // component is gone.
  host::Handle<MoreGameUrlResObject> self(this);
  RegisterMethod("DelayDownload", [self](const std::string&) {
    if (auto* download = self.get()) download->StartSequence(download->Download());
  });
}

// Runs over a copy, so a callback may change the list, and checks the handle before each call,
// because a callback may destroy this object. Callers touch no members after Raise for the same
// reason.
void MoreGameUrlResObject::Raise(
    std::vector<std::function<void(MoreGameUrlResObject&)>>& callbacks) {
  host::Handle<MoreGameUrlResObject> self(this);
  const auto snapshot = callbacks;
  for (const auto& callback : snapshot) {
    if (!self) return;
    if (callback) callback(*this);
  }
}

void MoreGameUrlResObject::Launch() {
  if (state != State::waitting) return;
  std::error_code ec;
  if (std::filesystem::is_regular_file(diskPath, ec)) {
    state = State::completed;
    progress = 1;
    Raise(onCompleted);
    return;
  }
  StartSequence(Download());
  state = State::downloading;
  Raise(onStart);
}

host::Sequence MoreGameUrlResObject::Download() {
  progress = 0;
  // The transfer writes to this shared float, not to the component, so a late progress call stays
  // valid after the component is gone.
  auto received = std::make_shared<float>(0);
  received_ = received;
  // An unknown total (0 or less) counts as 0 progress, which also avoids dividing by zero.
  request_ =
      more_game_request::GetFile(url, diskPath, [received](std::int64_t got, std::int64_t total) {
        *received = total > 0 ? static_cast<float>(got) / static_cast<float>(total) : 0;
      });
  auto reply = request_;
  host::WaitAwaiter done = host::WaitUntil([reply] { return reply->done; });
  co_await done;
  // The local reply keeps the response alive for the check below; clearing the members stops
  // OnFrame from overwriting the progress set here.
  request_.reset();
  received_.reset();
  if (!reply->response.ok) {
    progress = 0;
    // The state stays downloading between tries, so Launch can't start a second download. The
    // delay doubles after it is used: 2, then 4, then 8.
    Invoke("DelayDownload", retryDelay_);
    retryDelay_ *= 2;
    co_return;
  }
  state = State::completed;
  progress = 1;
  Raise(onCompleted);
}

void MoreGameUrlResObject::OnFrame() {
  if (state == State::downloading && request_ && received_) progress = *received_;
}

void MoreGameUrlResObject::OnDestroyed() {
  // The sequence is stopped first so that it can't resume on a cancelled request and schedule
  // another try.
  StopAllSequences();
  if (request_ && !request_->done)
    if (auto* engine = host::Engine::Instance()) engine->http().Cancel(request_->id);
  request_.reset();
}
