/*
 * Turns the live object tree into what a player could tap or read. Both the button list and the
 * report walk the active roots of the scenes and name objects by their path from the root. The
 * buttons hold plain pointers into that tree, so a list is good only while those objects live.
 */
#include "app/player_bot_screen.h"

#include "host/engine.h"
#include "host/game_object.h"
#include "host/scene.h"
#include "host/ui/button.h"
#include "host/ui/screen.h"
#include "host/ui/text.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_system.h"

namespace {

bool IsBelow(const host::GameObject* o, const host::GameObject* root) {
  for (auto* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

}  // namespace

bool ScreenButton::Under(const std::string& ancestor) const {
  // Slashes around both sides make only whole names match: "UIGame" is found in
  // "Root/UIGame/Button" but not in "Root/UIGameOver/Button". The button's own name counts too.
  const std::string part = "/" + ancestor + "/";
  return ("/" + path + "/").find(part) != std::string::npos;
}

std::string PathOf(const host::GameObject* object) {
  std::string path;
  for (auto* t = object ? &object->transform() : nullptr; t; t = t->parent())
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path;
}

std::vector<ScreenButton> TappableButtons(host::Engine& engine) {
  std::vector<ScreenButton> found;
  auto& ui = host::ui::UiSystem::Of(engine);
  for (auto* scene : engine.scenes().allScenes())
    for (const auto& root : scene->roots()) {
      if (!root->activeInHierarchy()) continue;
      for (auto* b : root->GetComponentsInChildren<host::ui::Button>()) {
        if (!b->IsInteractable()) continue;
        auto at = host::ui::ScreenCenterOf(engine, b->gameObject());
        if (at.x < 0 || at.y < 0 || at.x > host::ui::Screen::width() ||
            at.y > host::ui::Screen::height())
          continue;  // off the screen (sliding in or out)
        // The hit may be a child of the button, such as its label, so anything below the button
        // counts. A hit elsewhere means something covers it, and no hit at all gives false.
        if (!IsBelow(ui.Raycast(at), b->gameObject())) continue;
        found.push_back({b->gameObject(), b->gameObject()->name(), PathOf(b->gameObject())});
      }
    }
  return found;
}

std::string DescribeScreen(host::Engine& engine) {
  std::string s = "scene " + engine.scenes().activeSceneName() + "; buttons a tap reaches:";
  auto buttons = TappableButtons(engine);
  if (buttons.empty()) s += " none";
  for (const auto& b : buttons) s += "\n    " + b.path;
  s += "\n  texts shown:";
  int shown = 0;
  for (auto* scene : engine.scenes().allScenes())
    for (const auto& root : scene->roots()) {
      if (!root->activeInHierarchy()) continue;
      for (auto* t : root->GetComponentsInChildren<host::ui::Text>()) {
        // The count runs across all scenes and roots, so the whole report shows at most 40 texts;
        // empty ones do not use it up.
        if (t->text().empty() || shown >= 40) continue;
        s += "\n    " + PathOf(t->gameObject()) + ": \"" + t->text() + "\"";
        ++shown;
      }
    }
  return s;
}
