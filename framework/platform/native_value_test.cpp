/*
 * Pins down the exact text that values, maps and lists turn into, how such text is split, and how
 * an Event behaves when its handlers change during a raise. The cases are independent and share no
 * state.
 */
#include "framework/platform/native_value.h"

#include <gtest/gtest.h>

#include "framework/platform/event.h"

namespace {

TEST(NativeValue, TextForms) {
  struct Case {
    NativeValue value;
    std::string text;
  };
  const Case cases[] = {
      {nullptr, ""},
      {std::string("cn_vivo"), "cn_vivo"},
      {30.0f, "30"},
      {0.5f, "0.5"},
      {99.99000000000001, "99.99000000000001"},
      {true, "True"},
      {false, "False"},
      {std::int32_t{-7}, "-7"},
      {std::int64_t{1} << 40, "1099511627776"},
  };
  for (const auto& c : cases) EXPECT_EQ(NativeValueText(c.value), c.text);
}

TEST(NativeValue, MapsDropTheLastSeparatorAndListsKeepIt) {
  EXPECT_EQ(NativeParamString({}), "");
  EXPECT_EQ(NativeParamString({{"content", std::string("{}")}}), "content#%#{}");
  EXPECT_EQ(NativeParamString({{"time", 30.0f}, {"AppTag", std::string("cn_vivo")}}),
            "time#%#30#%#AppTag#%#cn_vivo");
  // A null value adds no text but keeps its place, so two separators meet.
  EXPECT_EQ(NativeParamString({{"empty", nullptr}, {"b", true}}), "empty#%##%#b#%#True");

  EXPECT_EQ(NativeParamList({}), "");
  EXPECT_EQ(NativeParamList({"gold1", "gold2"}), "gold1#%#gold2#%#");
}

TEST(NativeValue, SplitCutsAtEverySeparator) {
  EXPECT_EQ(SplitNativeParams("gold1#%#GPA.123"), (std::vector<std::string>{"gold1", "GPA.123"}));
  EXPECT_EQ(SplitNativeParams("gold1"), (std::vector<std::string>{"gold1"}));
  EXPECT_EQ(SplitNativeParams("a#%#"), (std::vector<std::string>{"a", ""}));
  // Two of the three separator characters are ordinary text and cut nothing.
  EXPECT_EQ(SplitNativeParams("a#%b"), (std::vector<std::string>{"a#%b"}));
}

TEST(Event, RaisesTheHandlersSubscribedWhenItStarts) {
  Event<int> event;
  std::vector<std::string> seen;
  // Declared ahead of the first handler, which captures it by reference and reads the real id only
  // when the event is raised.
  Event<int>::Id second = 0;
  event.Subscribe([&](int v) {
    seen.push_back("first " + std::to_string(v));
    event.Unsubscribe(second);  // still runs this time: the raise took a snapshot
    event.Subscribe([&](int) { seen.push_back("late"); });
  });
  second = event.Subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });
  event.Raise(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1"}));
  EXPECT_FALSE(event.IsSubscribed(second));
  EXPECT_FALSE(event.Unsubscribe(second));
  EXPECT_FALSE(event.Unsubscribe(0));
  // The first handler and the late one remain: one was removed and one added during the raise.
  EXPECT_EQ(event.size(), 2u);
}

}  // namespace
