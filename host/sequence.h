#pragma once
// Resumable step sequences on C++20 coroutines. A component starts one with
// StartSequence; inside, co_await one of:
//   WaitSeconds(s)          s seconds of scaled time
//   WaitUnscaledSeconds(s)  s seconds of unscaled time
//   NextFrame()             the next frame
//   WaitUntil(predicate)    the first frame at which predicate() is true
//   another Sequence        runs it to its end first
// A sequence stops (its frame is destroyed, no further step runs) when its
// owner is destroyed or becomes inactive, or when stopped by id. One that
// throws ends, with the exception in its promise's `error`.
//
// GCC 12 destroys the temporaries of a co_await operand twice (clang does
// not; host/tests/sequence_await_test.cpp). So an awaiter that owns something,
// WaitUntil's predicate and what it captures, is a named local:
//   host::WaitAwaiter done = host::WaitUntil([reply] { return reply->done; });
//   co_await done;
// The timed waits own nothing and are awaited directly:
//   co_await host::WaitSeconds(0.5f);
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace host {

struct WaitRequest {
  enum class Kind { None, Scaled, Unscaled, Frame, Until } kind = Kind::None;
  float remaining = 0;
  std::function<bool()> until;
};

class Sequence {
 public:
  struct promise_type {
    WaitRequest wait;
    std::coroutine_handle<promise_type> inner;  // a sequence being awaited
    std::exception_ptr error;                   // what ended it, if it threw
    std::exception_ptr childError;              // what the awaited one threw
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it as a child of the awaiting one.
  // A throw in the child goes on in the parent, as from a plain call.
  struct ChildAwaiter {
    Handle child;
    Handle parent{};
    std::exception_ptr failed{};
    bool await_ready();
    void await_suspend(Handle p) {
      parent = p;
      p.promise().inner = child;
    }
    void await_resume() {
      if (parent && parent.promise().childError)
        failed = std::exchange(parent.promise().childError, nullptr);
      if (failed) std::rethrow_exception(failed);
    }
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  // Runs one step of h (innermost child first): true while it is unfinished.
  // delta and unscaledDelta are this frame's times.
  static bool Step(Handle h, float delta, float unscaledDelta);
  // Runs h until its first wait.
  static bool Start(Handle h);
  static void DestroyTree(Handle h);

 private:
  void Reset() {
    if (handle_) DestroyTree(handle_);
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter WaitSeconds(float s) {
  return {{WaitRequest::Kind::Scaled, s, {}}};
}
inline WaitAwaiter WaitUnscaledSeconds(float s) {
  return {{WaitRequest::Kind::Unscaled, s, {}}};
}
inline WaitAwaiter NextFrame() {
  return {{WaitRequest::Kind::Frame, 0, {}}};
}
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{WaitRequest::Kind::Until, 0, std::move(predicate)}};
}

}  // namespace host
