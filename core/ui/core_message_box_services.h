#pragma once
// The message box's services in this game: texts from the string table,
// clicks through CustomButton.
#include "framework/ui/message_box_services.h"

class CoreMessageBoxServices : public MessageBoxServices {
 public:
  std::optional<std::string> Text(const std::string& key) override;
  bool BindClick(host::GameObject* button, std::function<void()> onClick) override;
};
