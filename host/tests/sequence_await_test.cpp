// How a sequence awaits. GCC 12 destroys the temporaries of a co_await
// operand twice: an awaiter made in the operand that owns something (the
// predicate of WaitUntil and what it captures) is freed twice, which clang
// does not do. So an awaiter that owns something is a named local
// (host/sequence.h); waits that own nothing are awaited directly.
#include <memory>

#include <gtest/gtest.h>

#include "host/sequence.h"

// clang 14 fails to build this coroutine with the function-type check and
// coverage instrumentation both on, as in the fuzz build ("Cannot represent
// a difference across sections"); the check is left out for it alone.
#if defined(__clang__)
#define NO_FUNCTION_TYPE_CHECK __attribute__((no_sanitize("function")))
#else
#define NO_FUNCTION_TYPE_CHECK
#endif

namespace host {
namespace {

NO_FUNCTION_TYPE_CHECK Sequence WaitForGo(std::shared_ptr<int> held, const bool& go) {
  WaitAwaiter ready = WaitUntil([held, &go] { return go; });
  co_await ready;
  co_await WaitSeconds(0.1f);
  co_await NextFrame();
}

// Runs a sequence to its end, at most frames steps; false when it goes on.
bool RunToEnd(Sequence::Handle h, int frames) {
  for (int i = 0; i < frames; ++i)
    if (!Sequence::Step(h, 0.05f, 0.05f)) return true;
  return false;
}

TEST(SequenceAwait, ANamedAwaiterReleasesWhatItsPredicateHoldsOnce) {
  auto held = std::make_shared<int>(7);
  bool go = false;
  auto h = WaitForGo(held, go).Release();
  ASSERT_TRUE(Sequence::Start(h));
  EXPECT_GT(held.use_count(), 1);  // the waiting predicate holds it
  EXPECT_FALSE(RunToEnd(h, 3));    // not before go
  go = true;
  EXPECT_TRUE(RunToEnd(h, 10));
  Sequence::DestroyTree(h);
  EXPECT_EQ(held.use_count(), 1);  // released once: no copy left, none freed twice
}

// A wait awaited directly must own nothing that a second destruction frees.
TEST(SequenceAwait, TimedWaitsOwnNothing) {
  for (const auto& wait : {WaitSeconds(1), WaitUnscaledSeconds(1), NextFrame()})
    EXPECT_FALSE(wait.request.until);
}

}  // namespace
}  // namespace host
