#pragma once
// The scene-side half of the asynchronous digest: a component on its own
// kept object that starts the worker before its first frame, watches it each
// frame, and hands the digest to the callback on the main thread.
#include <atomic>
#include <string>
#include <thread>

#include "framework/utils/crypt_utils.h"
#include "host/component.h"

class CryptUtils::MD5Thread : public host::Component {
 public:
  HOST_COMPONENT(MD5Thread)

  // A copy carries the request, not the worker.
  HOST_PROPERTIES(MD5Thread, host::Kept(&MD5Thread::onFinished), host::Kept(&MD5Thread::bytes))

  MD5Thread() = default;
  ~MD5Thread() override;

  // A new object "__MD5Thread__", kept across scene loads, carrying the request.
  static MD5Thread* Create(Bytes bytes, Md5Callback onFinished);

  void OnFirstFrame() override;
  void OnFrame() override;

  Md5Callback onFinished;
  Bytes bytes;

 private:
  void Join();

  std::thread thread_;
  std::atomic<bool> ended_{false};
  bool failed_ = false;
  bool delivered_ = false;
  std::string digest_;  // written by the worker, read after it ended
};
