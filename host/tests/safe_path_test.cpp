#include "host/safe_path.h"

#include <gtest/gtest.h>

namespace host {

TEST(SafePath, KeepsPathsInsideTheBase) {
  struct Case {
    const char* rel;
    bool inside;
  };
  for (auto c : {Case{"a/b.txt", true}, Case{"a/../b.txt", true}, Case{"../b.txt", false},
                 Case{"a/../../b", false}, Case{"/etc/passwd", false}, Case{"", false}}) {
    EXPECT_EQ(ResolveInside("/data/game", c.rel).has_value(), c.inside) << c.rel;
  }
  EXPECT_EQ(*ResolveInside("/data/game", "x/./y"), std::filesystem::path("/data/game/x/y"));
}

}  // namespace host
