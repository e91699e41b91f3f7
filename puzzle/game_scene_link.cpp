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
