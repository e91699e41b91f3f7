/*
 * Follows two string fields through no engine, a first engine and a second one, checking that a
 * set value lasts only as long as its engine.
 */
#include "framework/utils/run_field.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The tags need no definition, because RunField uses them only as type arguments.
struct Name;
struct Other;

TEST(RunField, EachEngineStartsFromTheStartValue) {
  utils_host::RunField<Name, std::string> name{"name", "start"};
  utils_host::RunField<Other, std::string> other{"other", "other start"};
  EXPECT_EQ(name.Get(), "start");  // no engine runs
  EXPECT_THROW(name = "lost", std::logic_error);
  {
    host::Engine run;
    EXPECT_EQ(name.Get(), "start");
    name = "set";
    EXPECT_EQ(name.Get(), "set");
    EXPECT_EQ(other.Get(), "other start");  // a field of another tag is apart
    name = "";
    EXPECT_EQ(static_cast<const std::string&>(name), "");
  }
  EXPECT_EQ(name.Get(), "start");
  host::Engine next;
  EXPECT_EQ(name.Get(), "start");
}

}  // namespace
