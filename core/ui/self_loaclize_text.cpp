/*
 * Reuses UIPanel's static localizer, so objects without a popup component follow the same "@"
 * rule.
 */
#include "core/ui/self_loaclize_text.h"

#include "core/ui/ui_panel.h"

void SelfLoaclizeText::OnFirstFrame() {
  UIPanel::LocalizeTexts(gameObject(), true);
}
