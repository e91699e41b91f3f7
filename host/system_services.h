#pragma once
// The system clipboard, the web browser and the error box, for the platform
// facade and the program. The desktop window installs the real ones (SDL);
// without a window the clipboard lives in memory, and web addresses and error
// boxes are only logged. Only http and https addresses are ever opened.
#include <functional>
#include <string>
#include <string_view>

namespace host {

class SystemServices {
 public:
  struct Backend {
    std::function<bool(const std::string& text)> setClipboardText;
    std::function<std::string()> clipboardText;
    std::function<bool(const std::string& url)> openUrl;
    // Shows a modal error box and returns when the player has closed it.
    std::function<bool(const std::string& title, const std::string& message)> showErrorBox;
  };

  // Replaces the backend (an empty one restores the headless behaviour).
  static void Install(Backend backend);
  static void Reset() { Install({}); }

  static bool SetClipboardText(const std::string& text);
  static std::string ClipboardText();

  // Opens an http or https address in the browser; anything else (other
  // schemes, no host, spaces or control characters) is refused with a log
  // line and false.
  static bool OpenUrl(const std::string& url);
  static bool IsWebAddress(std::string_view url);
  // The last address OpenUrl accepted in this run (for tests).
  static const std::string& lastOpenedUrl();

  // An error the player has to see before the run goes on (or ends): a box
  // in a window run, returning when it is closed; without a window a log
  // line only (the caller prints what the terminal should show). False when
  // no box could be shown.
  static bool ShowErrorBox(const std::string& title, const std::string& message);
};

}  // namespace host
