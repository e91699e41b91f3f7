#pragma once
// What the message box needs from the game above the framework: its text
// table and its press button. Installed once at start-up
// (MessageBox::SetServices; CoreMessageBoxServices in core/ui).
#include <functional>
#include <optional>
#include <string>

namespace host {
class GameObject;
}

class MessageBoxServices {
 public:
  virtual ~MessageBoxServices() = default;
  // The text of a text-table row, or nothing for a missing key.
  virtual std::optional<std::string> Text(const std::string& key) = 0;
  // Adds a click handler to the press button on an object; false when the
  // object carries none.
  virtual bool BindClick(host::GameObject* button, std::function<void()> onClick) = 0;
};
