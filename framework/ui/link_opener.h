#pragma once
// How the web addresses of links in texts are opened, installed once at
// start-up (HyperlinkText::SetLinkOpener; the program's SystemLinkOpener
// opens them through the host's system services).
#include <string>

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens an http or https address; false when it was not opened.
  virtual bool Open(const std::string& url) = 0;
};
