/*
 * Shows a number on a label at once or through an integer tween.
 */
#include "core/ui/count_up.h"

#include <string>

#include "host/handle.h"
#include "host/tween/value_tweens.h"
#include "host/ui/text.h"

void CountLabelTo(host::ui::Text* text, int from, int to, float seconds) {
  if (!text) return;
  if (seconds <= 0) {
    text->SetText(std::to_string(to));
    return;
  }
  // The tween outlives this call, so it checks a handle before each write.
  host::Handle<host::ui::Text> label(text);
  host::tween::Counter(from, to, seconds, [label](int value) {
    if (label) label->SetText(std::to_string(value));
  }).SetTarget(text);
}
