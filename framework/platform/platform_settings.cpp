/*
 * Builds the settings from their in-class defaults, then lets each environment variable replace
 * its field.
 */
#include "framework/platform/platform_settings.h"

#include <cstdlib>

namespace {

// An empty variable counts as unset, so it cannot blank a default.
void Override(std::string& value, const char* variable) {
  if (const char* text = std::getenv(variable); text && *text) value = text;
}

}  // namespace

PlatformSettings PlatformSettings::FromEnvironment() {
  PlatformSettings settings;
  Override(settings.configServiceUrl, "TILETOWN_CONFIG_SERVICE");
  Override(settings.identifier, "TILETOWN_APP_ID");
  Override(settings.version, "TILETOWN_APP_VERSION");
  return settings;
}
