#include "core/ui/effect_string.h"

#include "core/config/string_template.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/text.h"

void EffectString::OnFirstFrame() {
  _Text = gameObject()->GetComponent<host::ui::Text>();
  if (!_Text) return;
  const std::string& key = gameObject()->name();
  if (auto row = StringTemplate::Tem(key)) {
    _Text->SetText(row->text);
  } else {
    host::Log::Error("no text for the key " + key);
    _Text->SetText(key);
  }
}
