#pragma once
// How the game-wide services reach the home scene: a component beside the
// controller that answers SceneLinks' home calls.
#include <functional>
#include <string>

#include "core/services/scene_links.h"
#include "host/component.h"
#include "host/handle.h"

class StoreScene;

class StoreSceneLink : public host::Component, public HomeSceneLink {
 public:
  HOST_COMPONENT(StoreSceneLink)
  HOST_PROPERTIES(StoreSceneLink)  // a clone links to no scene
  StoreSceneLink() = default;
  explicit StoreSceneLink(StoreScene* scene) : scene_(scene) {}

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
  host::ui::Text* HeartTimeLabel() override;
  host::ui::Text* HeartNumberLabel() override;
  host::Transform* HeartIconTransform() override;
  host::Transform* CrystalFlyStartTransform() override;
  void UI_InResPoint() override;
  void UI_OutResPoint() override;
  void RefreshTime() override;
  void SetActionRefresh(std::function<void()> hook) override;

 private:
  host::Handle<StoreScene> scene_;
};
