/*
 * Forwards each call to the current UiSystem and keeps no state of its own. With no current system
 * the getters give fixed defaults and the setters do nothing.
 */
#include "host/ui/screen.h"

#include "host/ui/ui_system.h"

namespace host::ui {

int Screen::width() {
  // The cast drops any fraction, so 719.9 reads as 719.
  return static_cast<int>(size().x);
}

int Screen::height() {
  return static_cast<int>(size().y);
}

Vec2 Screen::size() {
  auto* ui = UiSystem::Current();
  return ui ? ui->screenSize() : Vec2{720, 1280};
}

void Screen::SetResolution(int width, int height) {
  if (auto* ui = UiSystem::Current())
    ui->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

Rect Screen::safeArea() {
  auto* ui = UiSystem::Current();
  return ui ? ui->safeArea() : Rect{0, 0, 720, 1280};
}

void Screen::SetSafeArea(Rect area) {
  if (auto* ui = UiSystem::Current()) ui->SetSafeArea(area);
}

float Screen::dpi() {
  auto* ui = UiSystem::Current();
  return ui ? ui->dpi() : 320;
}

}  // namespace host::ui
