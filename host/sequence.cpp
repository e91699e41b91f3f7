/*
 * Advances coroutine sequences one frame at a time. Start runs a new coroutine to its first wait;
 * Step then descends to the innermost awaited child, tests its wait and resumes it once due. A
 * finished child hands its exception to its parent, which resumes within the same step.
 */
#include "host/sequence.h"

#include "host/log.h"
#include "host/time.h"

namespace host {
namespace {

bool Ready(WaitRequest& w, float delta, float unscaledDelta) {
  switch (w.kind) {
    case WaitRequest::Kind::None:
    case WaitRequest::Kind::Frame:
      return true;
    case WaitRequest::Kind::Scaled:
      w.remaining -= delta;
      // WaitSeconds(0.5f) at 0.2 a step leaves 0.3, 0.1, then -0.1: due on the third.
      return w.remaining <= kTimeEpsilon;
    case WaitRequest::Kind::Unscaled:
      w.remaining -= unscaledDelta;
      return w.remaining <= kTimeEpsilon;
    case WaitRequest::Kind::Until:
      return !w.until || w.until();
  }
  return true;
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
  error = std::current_exception();
}

bool Sequence::ChildAwaiter::await_ready() {
  if (!child) return true;
  if (Start(child)) return false;
  failed = child.promise().error;
  child.destroy();
  child = {};
  return true;
}

bool Sequence::Start(Handle h) {
  h.resume();
  return !h.done();
}

bool Sequence::Step(Handle h, float delta, float unscaledDelta) {
  auto& p = h.promise();
  if (p.inner) {
    if (Step(p.inner, delta, unscaledDelta)) return true;
    // Taken before DestroyTree, as the error lives in the child's promise.
    p.childError = p.inner.promise().error;
    DestroyTree(p.inner);
    p.inner = {};
    h.resume();  // the awaited sequence ended: go on at once
    return !h.done();
  }
  if (!Ready(p.wait, delta, unscaledDelta)) return true;
  // Cleared before resuming, since the body may store its next wait here.
  p.wait = {};
  h.resume();
  return !h.done();
}

void Sequence::DestroyTree(Handle h) {
  if (!h) return;
  if (h.promise().inner) DestroyTree(h.promise().inner);
  h.destroy();
}

}  // namespace host
