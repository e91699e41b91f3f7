/*
 * Gives one popup two ways out: the close button ends it through DisAppear, while the free button
 * hides it and puts the pre-level popup in its place. UIAppear switches both buttons on at each
 * showing, and either exit switches them off before anything else, so one showing takes one
 * choice.
 */
#include "makeover/ui_task_no_res.h"

#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "host/log.h"
#include "makeover/task_board_home.h"
#include "makeover/ui_task_board.h"
#include "puzzle/ui_game.h"

using namespace popup_parts;

UITaskNoRes* UITaskNoRes::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = TaskBoardHome::LayerFor("not-enough-gold popup");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UITaskNoRes::Init() {
  UIPanel::Init();
  RequireNodes(kTemplateNodes);
}

void UITaskNoRes::OnFirstFrame() {
  Bind(ccButtonClose_Button(), this, &UITaskNoRes::OnClickClose);
  Bind(ccButtonFree_Button(), this, &UITaskNoRes::OnClickGame);
}

void UITaskNoRes::SetButtons(bool on) {
  SetButtonOn(ccButtonClose_Button(), on);
  SetButtonOn(ccButtonFree_Button(), on);
}

void UITaskNoRes::UIAppear() {
  UIPanel::UIAppear();
  SetButtons(true);
  GameManager::PlaySoundEffect("1004");
  if (auto* board = UITaskBoard::Instance.get()) board->SetRowButtons(true);
}

void UITaskNoRes::DisAppear() {
  SetButtons(false);
  HideAfterStop();
}

void UITaskNoRes::OnClickClose() {
  DisAppear();
}

void UITaskNoRes::OnClickGame() {
  SetButtons(false);
  gameObject()->SetActive(false);
  // Hidden without its closing step; the pre-level popup takes over.
  UIPanel::DisAppear();
  // With no running home there is no layer to open on, and this popup simply stays hidden.
  auto* home = TaskBoardHome::Running();
  auto* popup = home ? UIGame::Create(home->PopLayer()) : nullptr;
  if (!popup) return;
  // Both fields are set before UIAppear, so they are in place when the new popup shows.
  popup->IsGame = false;
  popup->InType = "taskNoMoney";
  popup->UIAppear();
}
