/*
 * Create only stores the request; the thread begins in OnFirstFrame and OnFrame polls for its end,
 * so nothing is delivered unless frames are stepped. The release store to ended_ publishes digest_
 * and failed_ to the acquiring load in OnFrame.
 */
#include "framework/utils/md5_thread.h"

#include <exception>

#include "host/game_object.h"
#include "host/log.h"

CryptUtils::MD5Thread* CryptUtils::MD5Thread::Create(Bytes bytes, Md5Callback onFinished) {
  auto* object = host::GameObject::Create("__MD5Thread__");
  host::GameObject::KeepAcrossLoads(object);
  auto* worker = object->AddComponent<MD5Thread>();
  worker->bytes = std::move(bytes);
  worker->onFinished = std::move(onFinished);
  return worker;
}

CryptUtils::MD5Thread::~MD5Thread() {
  // Destroying a joinable std::thread terminates the program, so destruction blocks until a
  // running digest is finished.
  Join();
}

void CryptUtils::MD5Thread::Join() {
  if (thread_.joinable()) thread_.join();
}

void CryptUtils::MD5Thread::OnFirstFrame() {
  if (thread_.joinable()) return;
  // The worker only reads bytes and writes digest_ / failed_ before ended_.
  thread_ = std::thread([this] {
    try {
      digest_ = CryptUtils::OnMd5Process(bytes);
    } catch (const std::exception&) {
      failed_ = true;
    }
    ended_.store(true, std::memory_order_release);
  });
}

void CryptUtils::MD5Thread::OnFrame() {
  if (delivered_ || !ended_.load(std::memory_order_acquire)) return;
  Join();
  // Set before the callback runs, so that no later OnFrame can deliver a second time.
  delivered_ = true;
  if (failed_)
    host::Log::Error("MD5 digest failed");
  else if (onFinished)
    onFinished(digest_);
  host::GameObject::Destroy(gameObject());
}
