/*
 * Looks texts up in the string table and adds click handlers to an object's CustomButton; a
 * missing row gives no text, and a missing object or button gives false.
 */
#include "core/ui/core_message_box_services.h"

#include "core/config/string_template.h"
#include "core/ui/custom_button.h"
#include "host/game_object.h"

std::optional<std::string> CoreMessageBoxServices::Text(const std::string& key) {
  auto row = StringTemplate::Tem(key);
  if (!row) return std::nullopt;
  return row->text;
}

bool CoreMessageBoxServices::BindClick(host::GameObject* object, std::function<void()> onClick) {
  auto* button = object ? object->GetComponent<CustomButton>() : nullptr;
  if (!button) return false;
  button->onClick.AddListener(std::move(onClick));
  return true;
}
