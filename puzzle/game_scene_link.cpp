#include "puzzle/game_scene_link.h"

#include "host/ui/image.h"
#include "puzzle/game_scene.h"

GameSceneLink::GameSceneLink(GameScene* scene) : scene_(scene) {}

host::Transform* GameSceneLink::ccUIPopTransform() {
  auto* s = scene_.get();
  return s ? s->ccUIPopTransform() : nullptr;
}

host::Transform* GameSceneLink::ccSpecialToolButtonTransform() {
  auto* s = scene_.get();
  return s ? s->ccSpecialToolButtonTransform() : nullptr;
}

host::Transform* GameSceneLink::ccSpecialEffectMovePointTransform() {
  auto* s = scene_.get();
  return s ? s->ccSpecialEffectMovePointTransform() : nullptr;
}

host::Transform* GameSceneLink::ccMeteorTransform() {
  auto* s = scene_.get();
  return s ? s->ccMeteorTransform() : nullptr;
}

host::Transform* GameSceneLink::ccTrayTransform() {
  auto* s = scene_.get();
  return s ? s->ccTilesTransform() : nullptr;
}

float GameSceneLink::ChargeFill() {
  auto* s = scene_.get();
  auto* charge = s ? s->ccCharge() : nullptr;
  auto* image = charge ? charge->GetComponent<host::ui::Image>() : nullptr;
  return image ? image->fillAmount() : 0.0f;
}

bool GameSceneLink::UseBoom() {
  auto* s = scene_.get();
  return s && s->IsUseBoom;
}

void GameSceneLink::ReviveLevel() {
  if (auto* s = scene_.get()) s->ReviveLevel();
}

host::Transform* GameSceneLink::ToolButtonTransform(int adPosition) {
  auto* s = scene_.get();
  if (!s) return nullptr;
  switch (static_cast<EnumAdPosition>(adPosition)) {
    case EnumAdPosition::TipsToolGet:
      return s->ccTipsTransform();
    case EnumAdPosition::UndoToolGet:
      return s->ccUndoTransform();
    case EnumAdPosition::ReMapToolGet:
      return s->ccRemapTripleTownTransform();
    default:
      return nullptr;
  }
}

void GameSceneLink::UpdateToolsCount() {
  if (auto* s = scene_.get()) s->UpdateToolsCount();
}
