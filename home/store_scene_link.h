/*
 * Declares the component that stands in for StoreScene towards the services, so that they can
 * include this header without the scene's own. It takes the scene handle from its ResBarLink base
 * and implements the calls for layers, counters, effect holders and guide points on top of it. A
 * null result means that the scene, or the part asked for, is not there.
 */
#pragma once
// How the game-wide services reach the home scene: a component beside the
// controller that answers SceneLinks' home calls.
#include <functional>
#include <string>

#include "core/services/res_bar_link.h"
#include "core/services/scene_links.h"
#include "host/component.h"
#include "host/handle.h"

class StoreScene;
// Stops files that include this header from instantiating the base themselves. The matching
// definition is in store_scene_link.cpp; without it the link would fail.
extern template class ResBarLink<StoreScene, HomeSceneLink>;

class StoreSceneLink : public host::Component, public ResBarLink<StoreScene, HomeSceneLink> {
 public:
  HOST_COMPONENT(StoreSceneLink)
  HOST_PROPERTIES(StoreSceneLink)  // a clone links to no scene
  StoreSceneLink() = default;
  // The scene goes to the base, which holds the handle; this class adds no field of its own.
  explicit StoreSceneLink(StoreScene* scene) : ResBarLink(scene) {}

  host::Transform* ccUITopLayerTransform() override;
  host::Transform* ccUIPopLayerTransform() override;
  host::Transform* ccUIFrontTransform() override;
  host::ui::Text* ccMoneyNumber_Text() override;
  void UpdateRes(float changeTime) override;
  void UpdateRes_Crystal(float changeTime) override;
  void UpdateRes_Gold(float changeTime) override;
  host::Transform* CharacterEffectHolder(bool front) override;
  host::Transform* RoomEffectHolder(bool front) override;
  void SetIsInTask(const std::string& taskId) override;
  host::Transform* ccGuideMaskPointTransform() override;
  host::Transform* ccPoint4Transform() override;
  host::Transform* ccDrillIconTransform() override;
  host::Transform* ccMoneyIconTransform() override;
  host::Transform* ccGameButtonTransform() override;
  host::Transform* ccGameButtonPointTransform() override;
  host::GameObject* ccRollPoint() override;
  host::GameObject* ccDiscountShopPoint() override;
  host::GameObject* ccHeartUnLimitIcon() override;
  void SetTimeLimitLeft(float seconds) override;
};
