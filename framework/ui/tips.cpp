/*
 * Show replaces the text and leaves the countdown alone, while OnFirstFrame sets LifeTime back to
 * 1 whatever was stored there before.
 */
#include "framework/ui/tips.h"

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/time.h"

host::ui::Text* Tips::Text_Info() const {
  if (!textInfo_.empty()) return textInfo_.GetComponent<host::ui::Text>(gameObject());
  return gameObject() ? gameObject()->GetComponentInChildren<host::ui::Text>(true) : nullptr;
}

void Tips::SetTextInfo(host::ui::Text* text) {
  textInfo_.Set(text ? text->gameObject() : nullptr, gameObject());
}

void Tips::Show(const std::string& s) {
  if (auto* t = Text_Info()) t->SetText(s);
}

void Tips::OnFirstFrame() {
  LifeTime = 1;
}

void Tips::OnFrame() {
  LifeTime -= host::Time::deltaTime();
  // destroying_ keeps Destroy from being requested again if more frames arrive before the object
  // is gone.
  if (LifeTime < 0 && !destroying_) {
    destroying_ = true;
    host::GameObject::Destroy(gameObject());
  }
}
