#pragma once
// Settings of the platform facade that differ between builds and machines.
// Each has a default and can be set through an environment variable:
//   TILETOWN_CONFIG_SERVICE  base address of the configuration service that
//                            answers the remote parameters (scheme, host and
//                            port, such as https://config.example.com)
//   TILETOWN_APP_ID          the application identifier (package name)
//   TILETOWN_APP_VERSION     the application version text
#include <string>

struct PlatformSettings {
  std::string configServiceUrl;
  std::string identifier = "com.tiletown.game";
  std::string version = "1.0.0";

  // The defaults, overridden by the environment variables that are set.
  static PlatformSettings FromEnvironment();
};
