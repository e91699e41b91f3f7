#pragma once
// Small null-safe steps the result, lives and shop popups share: showing
// objects, writing labels, switching and binding buttons, the scenes'
// popup layers and number formats.
#include <functional>
#include <string>

#include "host/game_object.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/text.h"

namespace popup_parts {

inline void Show(host::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

inline void SetText(host::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

inline void SetButtonOn(host::ui::Button* button, bool on) {
  if (button) button->SetInteractable(on);
}

// Binds a click to a member of a popup through a weak handle.
template <class T>
void Bind(host::ui::Button* button, T* popup, void (T::*handler)()) {
  if (!button) return;
  host::Handle<T> self(popup);
  button->onClick.AddListener([self, handler] {
    if (auto* p = self.get()) (p->*handler)();
  });
}

// The puzzle scene's popup layer "UIPop", the home scene's "UIPopLayer";
// null while that scene is not running.
host::Transform* PuzzlePopLayer();
host::Transform* HomePopLayer();
// The puzzle scene's popup layer for a popup of the level scene; null, with
// a warning that the popup is not shown, while no level scene runs.
host::Transform* PuzzlePopLayerFor(const char* popup);
// Whether the home scene is the active one.
bool InHome();

// A float in the general number format: 75, 37.5.
std::string GeneralNumber(float value);
// The whole number a label shows (0 when it shows none).
int ShownNumber(const host::ui::Text* text);
// The text of a StringTemplate row as stored ("" and a log line without it).
std::string RowText(const std::string& key);

}  // namespace popup_parts
