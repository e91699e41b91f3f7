#include "app/system_links.h"

#include "framework/ui/rich_text_hyperlink.h"
#include "host/system_services.h"

void LinkGameToSystemServices() {
  HyperlinkText::openUrl = [](const std::string& url) {
    return host::SystemServices::OpenUrl(url);
  };
}
