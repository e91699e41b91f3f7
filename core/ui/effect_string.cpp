/*
 * Looks for a Text on its own object at the first frame; without one it stops before looking up
 * the name.
 */
#include "core/ui/effect_string.h"

#include "core/services/game_manager.h"
#include "host/game_object.h"
#include "host/ui/text.h"

void EffectString::OnFirstFrame() {
  _Text = gameObject()->GetComponent<host::ui::Text>();
  if (!_Text) return;
  _Text->SetText(GameManager::GetText(gameObject()->name()));
}
