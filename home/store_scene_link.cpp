/*
 * Hands the game-wide services the home scene's layers, counters and effect holders. Every method
 * here looks the scene up through the handle first and gives null or does nothing if it is gone.
 * Plain node getters come from two macros, while those that also need the doll or the room are
 * written out.
 */
#include "home/store_scene_link.h"

#include "home/room_controller.h"
#include "home/store_scene.h"
#include "makeover/character.h"

// The single instantiation that the header's extern template declaration relies on; it stands
// here, where StoreScene's full definition is included.
template class ResBarLink<StoreScene, HomeSceneLink>;

host::Transform* StoreSceneLink::ccUITopLayerTransform() {
  auto* s = scene_.get();
  return s ? s->ccUITopLayerTransform() : nullptr;
}
host::Transform* StoreSceneLink::ccUIPopLayerTransform() {
  auto* s = scene_.get();
  return s ? s->ccUIPopLayerTransform() : nullptr;
}
host::Transform* StoreSceneLink::ccUIFrontTransform() {
  auto* s = scene_.get();
  return s ? s->ccUIFrontTransform() : nullptr;
}
host::ui::Text* StoreSceneLink::ccMoneyNumber_Text() {
  auto* s = scene_.get();
  return s ? s->ccMoneyNumber_Text() : nullptr;
}
void StoreSceneLink::UpdateRes(float changeTime) {
  if (auto* s = scene_.get()) s->UpdateRes(changeTime);
}
void StoreSceneLink::UpdateRes_Crystal(float changeTime) {
  if (auto* s = scene_.get()) s->UpdateRes_Crystal(changeTime);
}
void StoreSceneLink::UpdateRes_Gold(float changeTime) {
  if (auto* s = scene_.get()) s->UpdateRes_Gold(changeTime);
}
// Null also when the scene has no doll, so the caller must be ready for a missing holder while the
// scene itself is alive.
host::Transform* StoreSceneLink::CharacterEffectHolder(bool front) {
  auto* s = scene_.get();
  if (!s || !s->mCharacter_Player) return nullptr;
  return front ? s->mCharacter_Player->Trans_EffectFront : s->mCharacter_Player->Trans_EffectBack;
}
host::Transform* StoreSceneLink::RoomEffectHolder(bool front) {
  auto* s = scene_.get();
  if (!s || !s->mRoom_Player) return nullptr;
  return front ? s->mRoom_Player->Trans_EffectFront : s->mRoom_Player->Trans_EffectBack;
}
// Only stores the id in the scene; nothing is started here.
void StoreSceneLink::SetIsInTask(const std::string& taskId) {
  if (auto* s = scene_.get()) s->IsInTask = taskId;
}
host::Transform* StoreSceneLink::ccGuideMaskPointTransform() {
  auto* s = scene_.get();
  return s ? s->ccGuideMaskPointTransform() : nullptr;
}
host::Transform* StoreSceneLink::ccPoint4Transform() {
  auto* s = scene_.get();
  return s ? s->ccPoint4Transform() : nullptr;
}

// The node name is pasted into both method names: DrillIcon yields ccDrillIconTransform, which
// calls the scene's method of the same name.
#define STORE_LINK_TRANSFORM(Node)                         \
  host::Transform* StoreSceneLink::cc##Node##Transform() { \
    auto* s = scene_.get();                                \
    return s ? s->cc##Node##Transform() : nullptr;         \
  }
#define STORE_LINK_OBJECT(Node)                  \
  host::GameObject* StoreSceneLink::cc##Node() { \
    auto* s = scene_.get();                      \
    return s ? s->cc##Node() : nullptr;          \
  }
// Each line defines one override declared in the header, so a new node needs a declaration there
// and a line here.
STORE_LINK_TRANSFORM(DrillIcon)
STORE_LINK_TRANSFORM(MoneyIcon)
STORE_LINK_TRANSFORM(GameButton)
STORE_LINK_TRANSFORM(GameButtonPoint)
STORE_LINK_OBJECT(RollPoint)
STORE_LINK_OBJECT(DiscountShopPoint)
STORE_LINK_OBJECT(HeartUnLimitIcon)
#undef STORE_LINK_TRANSFORM
#undef STORE_LINK_OBJECT

void StoreSceneLink::SetTimeLimitLeft(float seconds) {
  // Sets the seconds that StoreScene::OnFrame then counts down; until they fall below zero the
  // display shows them in place of the life countdown.
  if (auto* s = scene_.get()) s->TimeLimitLeft = seconds;
}
