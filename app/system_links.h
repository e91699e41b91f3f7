#pragma once
// Links in texts open in the system's browser through the host's system
// services (host/system_services.h); only http and https addresses do.
#include "framework/ui/link_opener.h"

class SystemLinkOpener : public LinkOpener {
 public:
  bool Open(const std::string& url) override;
};
