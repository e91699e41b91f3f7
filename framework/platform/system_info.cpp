/*
 * Collects what the machine says about itself through uname, sysconf and system files, and writes
 * it as JSON text. HostSystemProperties builds the ordered list and takes the device identifier
 * from DesktopDeviceId. SystemInfoJson works on any such list, so it can be used without asking
 * the machine.
 */
#include "framework/platform/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <nlohmann/json.hpp>

#include "host/utf8.h"

namespace {

// A file that cannot be opened and one whose first line is empty both give an empty string, which
// the caller takes as no value.
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Uses the first "model name" line and returns what follows the colon and its spaces; without such
// a line, or with nothing after the colon, the result is null.
NativeValue ProcessorName() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) break;
    auto start = line.find_first_not_of(' ', colon + 1);
    if (start == std::string::npos) break;
    return host::ValidUtf8(line.substr(start));
  }
  return nullptr;
}

}  // namespace

std::string DesktopDeviceId(const std::string& appIdentifier) {
  std::string machine = FirstLine("/etc/machine-id");
  if (machine.empty()) machine = FirstLine("/var/lib/dbus/machine-id");
  if (machine.empty()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The machine id is the key and the application identifier the message, so two applications on
  // one machine get different ids.
  HMAC(EVP_sha256(), machine.data(), static_cast<int>(machine.size()),
       reinterpret_cast<const unsigned char*>(appIdentifier.data()), appIdentifier.size(), digest,
       &length);
  // Keeps the first 16 of the 32 digest bytes, as 32 hex digits. The width lasts for one output
  // only, so it is set again for each byte, and the cast keeps a byte from printing as a
  // character.
  std::ostringstream hex;
  for (unsigned int i = 0; i < length && i < 16; ++i)
    hex << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(digest[i]);
  return hex.str();
}

SystemProperties HostSystemProperties(const std::string& appIdentifier,
                                      const std::string& language) {
  SystemProperties properties;
  utsname names{};
  // When uname fails, the properties drawn from names become null instead of empty text.
  bool known = ::uname(&names) == 0;
  // The system's names (a host name, say) need not be UTF-8.
  auto text = [&](const char* value) -> NativeValue {
    if (!known) return nullptr;
    return host::ValidUtf8(value);
  };
  properties.emplace_back(
      "operatingSystem",
      known ? NativeValue(host::ValidUtf8(std::string(names.sysname) + " " + names.release))
            : NativeValue(nullptr));
  properties.emplace_back("operatingSystemFamily", text(names.sysname));
  properties.emplace_back("deviceModel", text(names.machine));
  properties.emplace_back("deviceName", text(names.nodename));
  properties.emplace_back("deviceType", std::string("Desktop"));
  std::string id = DesktopDeviceId(appIdentifier);
  properties.emplace_back("deviceUniqueIdentifier", id.empty() ? NativeValue(nullptr) : id);
  properties.emplace_back("processorType", ProcessorName());
  properties.emplace_back("processorCount",
                          static_cast<std::int32_t>(std::thread::hardware_concurrency()));
  // sysconf answers -1 for what it cannot tell, hence the checks below. The product is taken in 64
  // bits and shifted down to mebibytes: 4194304 pages of 4096 bytes give 16384.
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  properties.emplace_back("systemMemorySize",
                          pages > 0 && pageSize > 0
                              ? NativeValue(static_cast<std::int64_t>(pages) * pageSize >> 20)
                              : NativeValue(nullptr));
  properties.emplace_back("systemLanguage", host::ValidUtf8(language));
  properties.emplace_back("graphicsDeviceName", nullptr);  // headless: no graphics device
  properties.emplace_back("supportsVibration", false);
  properties.emplace_back("supportsAccelerometer", false);
  return properties;
}

std::string SystemInfoJson(const SystemProperties& properties) {
  // The ordered type keeps the members in list order; the plain one would sort them by name.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [name, value] : properties) {
    if (std::holds_alternative<std::nullptr_t>(value) || std::holds_alternative<bool>(value))
      continue;
    json[name] = NativeValueText(value);
  }
  // With replace, bytes that are not UTF-8 become U+FFFD; the default handler would throw.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
