#pragma once
// What the host knows about the device it runs on, as named values. A
// property the machine cannot tell is null; yes-or-no properties are bools.
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/native_value.h"

using SystemProperties = std::vector<std::pair<std::string, NativeValue>>;

// The device language is the platform's (NuboApplication::systemLanguage(),
// from the native side), not read here again.
SystemProperties HostSystemProperties(const std::string& appIdentifier,
                                      const std::string& language);

// An identifier of this machine for this application: a digest of the
// machine's own id keyed by the application identifier, so that the
// machine id itself is never handed out. Empty when the machine has none.
std::string DesktopDeviceId(const std::string& appIdentifier);

// The device-information JSON text: one string member per property whose
// value is neither null nor a bool, pretty-printed.
std::string SystemInfoJson(const SystemProperties& properties);
