/*
 * Checks the device-information text with hand-made property lists for the rules on types and
 * encoding, and with the real machine for the identifier. What is asked of the real machine does
 * not depend on its make. The identifier checks are skipped where no machine id can be read.
 */
#include "framework/platform/system_info.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Numbers are expected as text: 8 as "8" and 0.5f as "0.5".
TEST(SystemInfo, KeepsTextAndNumbersAndSkipsNullsAndBools) {
  SystemProperties properties = {{"deviceModel", std::string("x86_64")},
                                 {"processorCount", std::int32_t{8}},
                                 {"graphicsDeviceName", nullptr},
                                 {"supportsVibration", true},
                                 {"batteryLevel", 0.5f}};
  auto json = nlohmann::ordered_json::parse(SystemInfoJson(properties));
  // Ordered objects compare member by member in sequence, so this holds the order of the list as
  // well.
  EXPECT_EQ(json,
            nlohmann::ordered_json::parse(
                R"({"deviceModel": "x86_64", "processorCount": "8", "batteryLevel": "0.5"})"));
}

TEST(SystemInfo, HostPropertiesNeverCarryTheMachineIdItself) {
  auto properties = HostSystemProperties("com.tiletown.game", "English");
  ASSERT_FALSE(properties.empty());
  std::string machineId;
  if (FILE* f = std::fopen("/etc/machine-id", "r")) {
    char buffer[128] = {};
    // fgets keeps the line's newline, which is stripped below; left in, the search could not find
    // the id even if it were there.
    if (std::fgets(buffer, sizeof buffer, f)) machineId = buffer;
    std::fclose(f);
    while (!machineId.empty() && machineId.back() == '\n') machineId.pop_back();
  }
  std::string json = SystemInfoJson(properties);
  if (!machineId.empty()) {
    EXPECT_EQ(json.find(machineId), std::string::npos);
    // One id per application.
    EXPECT_NE(DesktopDeviceId("com.tiletown.game"), DesktopDeviceId("com.other.game"));
    // 32 hex digits, for 16 bytes of the digest.
    EXPECT_EQ(DesktopDeviceId("com.tiletown.game").size(), 32u);
  }
}

// A host name or locale that is not UTF-8 stopped every start.
TEST(SystemInfo, NamesThatAreNotUtf8AreWrittenWithReplacements) {
  // The bytes ff and fe never occur in UTF-8, so each turns into its own U+FFFD (EF BF BD). The
  // byte e4 opens a three-byte sequence that the end of the text cuts short, which makes one more.
  SystemProperties properties = {{"deviceName", std::string("pc-\xff\xfe")},
                                 {"systemLanguage", std::string("de_\xe4")}};
  std::string text;
  ASSERT_NO_THROW(text = SystemInfoJson(properties));
  auto json = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(json["deviceName"], "pc-\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(json["systemLanguage"], "de_\xEF\xBF\xBD");
  // The platform's language as the native side answered it, bad bytes and all.
  auto host = HostSystemProperties("com.tiletown.game", "de_\xe4");
  // Here HostSystemProperties has replaced the bad byte before the JSON step sees it.
  ASSERT_NO_THROW(json = nlohmann::ordered_json::parse(SystemInfoJson(host)));
  EXPECT_EQ(json["systemLanguage"], "de_\xEF\xBF\xBD");
}

}  // namespace
