#include "host/safe_path.h"

#include <gtest/gtest.h>

namespace host {

TEST(SafePath, KeepsPathsInsideTheBase) {
  struct Case {
    std::string_view rel;
    bool inside;
  };
  for (auto c : {Case{"a/b.txt", true}, Case{"a/../b.txt", true}, Case{"../b.txt", false},
                 Case{"a/../../b", false}, Case{"/etc/passwd", false}, Case{"", false},
                 // The system would open "b.txt" and "a": a NUL byte cuts the name.
                 Case{std::string_view("b.txt\0.png", 10), false},
                 Case{std::string_view("a\0", 2), false}}) {
    EXPECT_EQ(ResolveInside("/data/game", c.rel).has_value(), c.inside) << c.rel;
  }
  EXPECT_EQ(*ResolveInside("/data/game", "x/./y"), std::filesystem::path("/data/game/x/y"));
}

}  // namespace host
