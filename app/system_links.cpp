/*
 * Passes the address to the host's system services and returns their answer unchanged.
 */
#include "app/system_links.h"

#include "host/system_services.h"

bool SystemLinkOpener::Open(const std::string& url) {
  return host::SystemServices::OpenUrl(url);
}
