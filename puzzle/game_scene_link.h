#pragma once
// How the game-wide services reach the puzzle scene: a component beside the
// controller that answers SceneLinks' puzzle calls from its scene nodes.
#include "core/services/res_bar_link.h"
#include "core/services/scene_links.h"
#include "host/component.h"
#include "host/handle.h"

class GameScene;
extern template class ResBarLink<GameScene, PuzzleSceneLink>;

class GameSceneLink : public host::Component, public ResBarLink<GameScene, PuzzleSceneLink> {
 public:
  HOST_COMPONENT(GameSceneLink)
  HOST_PROPERTIES(GameSceneLink)  // a clone links to no scene
  GameSceneLink() = default;
  explicit GameSceneLink(GameScene* scene);

  host::Transform* ccUIPopTransform() override;
  host::Transform* ccSpecialToolButtonTransform() override;
  host::Transform* ccSpecialEffectMovePointTransform() override;
  host::Transform* ccMeteorTransform() override;
  host::Transform* ccTrayTransform() override;
  float ChargeFill() override;
  std::optional<host::Vec3> ChargeFillEnd() override;
  bool UseBoom() override;
  void ReviveLevel() override;
  host::Transform* ToolButtonTransform(int adPosition) override;
  void UpdateToolsCount() override;
  void PlayEffectWithSound(int adPosition) override;
  float GameTimeDuration() override;
};
