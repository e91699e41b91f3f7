/*
 * Passes a tap on an answer to its balloon through a handle, so without a balloon the tap does
 * nothing; ShowKey must be set before InitInfo.
 */
#include "home/bubble_choose_button.h"

#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "home/bubble.h"

void BubbleChooseButton::OnFirstFrame() {
  popup_parts::Bind(Button_Choose(), this, &BubbleChooseButton::OnClickChoose);
}

void BubbleChooseButton::InitInfo(Bubble* b) {
  _Bubble = b;
  if (auto* text = ccText_Info_Text()) text->SetText(GameManager::GetText(ShowKey));
}

void BubbleChooseButton::OnClickChoose() {
  if (auto* b = _Bubble.get()) b->Answer(Index);
}
