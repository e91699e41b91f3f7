/*
 * Forwards the puzzle calls of the game-wide services to the GameScene behind scene_. Each call
 * asks scene_ for the scene again, so a link may outlive it: the answer is then a null transform,
 * an empty option, zero or false, and commands do nothing. Callers therefore have to expect null
 * even from the plain node getters. Ad positions arrive as int and are cast back to EnumAdPosition
 * here.
 */
#include "puzzle/game_scene_link.h"

#include "host/ui/image.h"
#include "host/ui/text.h"
#include "puzzle/game_scene.h"

// The header declares this instantiation extern, so its members are generated once, here; without
// this line the linker would not find them.
template class ResBarLink<GameScene, PuzzleSceneLink>;

GameSceneLink::GameSceneLink(GameScene* scene) : ResBarLink(scene) {}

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

// The point where the filled part of the charge bar ends, measured from the bar's middle. A fill
// of 0.75 on a width of 200 gives a local x of 50, and an empty bar gives -100, its left end.
std::optional<host::Vec3> GameSceneLink::ChargeFillEnd() {
  auto* s = scene_.get();
  auto* charge = s ? s->ccChargeTransform() : nullptr;
  if (!charge) return std::nullopt;
  const float width = charge->sizeDelta().x;
  return charge->TransformPoint({(ChargeFill() - 0.5f) * width, 0, 0});
}

float GameSceneLink::ChargeFill() {
  auto* s = scene_.get();
  auto* charge = s ? s->ccCharge() : nullptr;
  auto* image = charge ? charge->GetComponent<host::ui::Image>() : nullptr;
  return image ? image->fillAmount() : 0.0f;
}

bool GameSceneLink::UseBoom() {
  auto* s = scene_.get();
  return s && s->UseBoom;
}

void GameSceneLink::ReviveLevel() {
  if (auto* s = scene_.get()) s->ReviveLevel();
}

host::Transform* GameSceneLink::ToolButtonTransform(int adPosition) {
  auto* s = scene_.get();
  if (!s) return nullptr;
  // Balloon positions get null here, although PlayEffectWithSound maps them to the same buttons.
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

void GameSceneLink::PlayEffectWithSound(int adPosition) {
  if (auto* s = scene_.get()) s->PlayEffectWithSound(static_cast<EnumAdPosition>(adPosition));
}

float GameSceneLink::GameTimeDuration() {
  auto* s = scene_.get();
  return s ? s->GameTimeDuration : 0.0f;
}
