/*
 * Shows the popup with a single replay button. Create returns the living popup or builds one under
 * the puzzle popup layer, Init binds the button and fills both texts, and UIAppear unlocks the
 * button again after a click has locked it.
 */
#include "results/ui_lose.h"

#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/scenes/loading_scene.h"
#include "host/log.h"

using namespace popup_parts;

UILose* UILose::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = PuzzlePopLayerFor("UILose");
  if (!layer) return nullptr;
  auto* popup = CreatePopup(Instance, layer);
  if (popup) popup->gameObject()->SetActive(true);  // the template's state
  return popup;
}

void UILose::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  Bind(ccButton_Button(), this, &UILose::OnClickButtonConfirm);
  SetText(ccButtonText_Text(), RowText("@0408"));
  SetText(ccTextInfo_Text(), RowText("@0407"));
}

void UILose::UIAppear() {
  UIPanel::UIAppear();
  SetButtonOn(ccButton_Button(), true);
  if (auto* point = ccLosePoint())
    StartSequence(GameManager::Instance().WaitPopWindowEffect(point));
}

void UILose::OnClickButtonConfirm() {
  // Locked before the load starts, so a second tap can't request the scene again.
  SetButtonOn(ccButton_Button(), false);
  LoadingScene::GotoScene(SceneLinks::kPuzzleScene, "LoadingScene");
}
