/*
 * Shows a guide that hides on a timer or on its close button. Both paths end in DisAppear, which
 * does not stop the timer itself, so UIAppear and OnClickClose do that by name.
 */
#include "puzzle/ui_tiles_guide.h"

#include "core/services/game_manager.h"
#include "host/game_object.h"
#include "host/log.h"
#include "puzzle/game_scene.h"

UITilesGuide* UITilesGuide::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* scene = GameScene::Instance.get();
  auto* layer = scene ? scene->ccUIPopTransform() : nullptr;
  if (!layer) {
    host::Log::Warning("UITilesGuide: no level scene running; not shown");
    return nullptr;
  }
  return CreatePopup(Instance, layer);
}

void UITilesGuide::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  host::Handle<UITilesGuide> self(this);
  ccButtonClose_Button()->onClick.AddListener([self] {
    if (auto* p = self.get()) p->OnClickClose();
  });
}

void UITilesGuide::UIAppear() {
  UIPanel::UIAppear();
  ccButtonClose_Button()->SetInteractable(true);
  auto& gm = GameManager::Instance();
  // Gives each showing its full TimeStay: without this stop, a second showing 3 s after the first
  // would close after 2 s.
  gm.StopDoAction(kTimerName);
  host::Handle<UITilesGuide> self(this);
  gm.DelayDoAction(
      TimeStay, this,
      [self] {
        if (auto* p = self.get()) p->DisAppear();
      },
      kTimerName);
}

void UITilesGuide::DisAppear() {
  HideAfterStop();
}

void UITilesGuide::OnClickClose() {
  ccButtonClose_Button()->SetInteractable(false);
  GameManager::Instance().StopDoAction(kTimerName);
  DisAppear();
}
