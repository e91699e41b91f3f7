#pragma once
// How a screen opens a popup that lives in a library above its own (the
// puzzle scene opens the result and tool popups, the lives popup the
// free-crystal popup): the library that holds the popup registers an opener
// by the popup's class name when its components are registered, and the
// caller opens it by that name. Without an opener the call is logged and
// does nothing.
//
//   ScreenOpeners::Register("UIWin", [](const std::string&) { ...; return true; });
//   ScreenOpeners::Open("UIBuyTool", "3");   // the argument is the opener's
#include <functional>
#include <string>
#include <vector>

class ScreenOpeners {
 public:
  // Opens the popup; false when it could not be opened (no scene for it,
  // bad argument).
  using Opener = std::function<bool(const std::string& argument)>;

  static void Register(const std::string& name, Opener opener);
  // False (and a log line) when none is registered or the opener refused.
  static bool Open(const std::string& name, const std::string& argument = {});
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};
