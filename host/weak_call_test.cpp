/*
 * Checks that a WeakCall reaches its method while the object lives and turns into a no-op
 * afterwards, for plain, const and inherited methods and for move-only arguments. Targets append
 * words to a list owned by the test, and comparing the list before and after destruction shows
 * whether a call got through.
 */
#include "host/weak_call.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

struct Target : host::Trackable {
  explicit Target(Calls& log) : calls(log) {}
  // A reference to a list outside the object, so it can still be read after the target is gone.
  Calls& calls;
  void Tick() { calls.push_back("tick"); }
  void Add(int n, const std::string& what) { calls.push_back(what + std::to_string(n)); }
  void Take(std::unique_ptr<int> value) { calls.push_back("take" + std::to_string(*value)); }
  void Look() const { calls.push_back("look"); }
};

struct Derived : Target {
  using Target::Target;
};

TEST(WeakCallTest, CallsTheMethodWhileTheObjectLivesAndNothingOnceItIsDestroyed) {
  Calls calls;
  auto target = std::make_unique<Target>(calls);
  std::function<void()> tick = host::WeakCall(target.get(), &Target::Tick);
  std::function<void(int, const std::string&)> add = host::WeakCall(target.get(), &Target::Add);
  std::function<void()> look = host::WeakCall(target.get(), &Target::Look);
  tick();
  add(3, "gold");
  look();
  EXPECT_EQ(calls, (Calls{"tick", "gold3", "look"}));
  target.reset();
  tick();
  add(4, "crystal");
  look();
  EXPECT_EQ(calls, (Calls{"tick", "gold3", "look"}));
}

// Kept as auto, and the unique_ptr is forwarded through; a copy anywhere on the way would not
// compile.
TEST(WeakCallTest, PassesArgumentsThatCanOnlyMove) {
  Calls calls;
  Target target(calls);
  auto take = host::WeakCall(&target, &Target::Take);
  take(std::make_unique<int>(7));
  EXPECT_EQ(calls, Calls{"take7"});
}

TEST(WeakCallTest, ABaseClassMethodFollowsTheDerivedObjectsLife) {
  Calls calls;
  auto derived = std::make_unique<Derived>(calls);
  // The method belongs to Target but the pointer is a Derived, so the handle is made through the
  // base class.
  std::function<void()> tick = host::WeakCall(derived.get(), &Target::Tick);
  tick();
  derived.reset();
  tick();
  EXPECT_EQ(calls, Calls{"tick"});
}

}  // namespace
