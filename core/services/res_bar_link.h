#pragma once
// The resource bar part of a scene link, answered from the scene controller
// that owns the bar: its "HeartTime", "HeartNumber", "HeartIcon",
// "DrillIconFly", "DrillIcon" and "DrillNumber" nodes, its slides in and
// out, its lives refresh and refresh hook. Each call does nothing (or answers
// null) once the controller is gone.
//
// The definitions need the controller's class: a link's header declares
// `extern template class ResBarLink<Scene, Link>;` and its .cpp, where the
// controller is complete, instantiates it.
#include <functional>
#include <utility>

#include "core/services/scene_links.h"
#include "host/handle.h"

template <class Scene, class Link>
class ResBarLink : public Link {
 public:
  host::ui::Text* HeartTimeLabel() override;
  host::ui::Text* HeartNumberLabel() override;
  host::Transform* HeartIconTransform() override;
  host::Transform* CrystalFlyStartTransform() override;
  host::Transform* CrystalIconTransform() override;
  host::ui::Text* CrystalNumberLabel() override;
  void UI_InResPoint() override;
  void UI_OutResPoint() override;
  void RefreshTime() override;
  void SetActionRefresh(std::function<void()> hook) override;

 protected:
  ResBarLink() = default;
  explicit ResBarLink(Scene* scene) : scene_(scene) {}

  host::Handle<Scene> scene_;
};

template <class Scene, class Link>
host::ui::Text* ResBarLink<Scene, Link>::HeartTimeLabel() {
  auto* s = scene_.get();
  return s ? s->ccHeartTime_Text() : nullptr;
}

template <class Scene, class Link>
host::ui::Text* ResBarLink<Scene, Link>::HeartNumberLabel() {
  auto* s = scene_.get();
  return s ? s->ccHeartNumber_Text() : nullptr;
}

template <class Scene, class Link>
host::Transform* ResBarLink<Scene, Link>::HeartIconTransform() {
  auto* s = scene_.get();
  return s ? s->ccHeartIconTransform() : nullptr;
}

template <class Scene, class Link>
host::Transform* ResBarLink<Scene, Link>::CrystalFlyStartTransform() {
  auto* s = scene_.get();
  return s ? s->ccDrillIconFlyTransform() : nullptr;
}

template <class Scene, class Link>
host::Transform* ResBarLink<Scene, Link>::CrystalIconTransform() {
  auto* s = scene_.get();
  return s ? s->ccDrillIconTransform() : nullptr;
}

template <class Scene, class Link>
host::ui::Text* ResBarLink<Scene, Link>::CrystalNumberLabel() {
  auto* s = scene_.get();
  return s ? s->ccDrillNumber_Text() : nullptr;
}

template <class Scene, class Link>
void ResBarLink<Scene, Link>::UI_InResPoint() {
  if (auto* s = scene_.get()) s->UI_InResPoint();
}

template <class Scene, class Link>
void ResBarLink<Scene, Link>::UI_OutResPoint() {
  if (auto* s = scene_.get()) s->UI_OutResPoint();
}

template <class Scene, class Link>
void ResBarLink<Scene, Link>::RefreshTime() {
  if (auto* s = scene_.get()) s->RefreshTime();
}

template <class Scene, class Link>
void ResBarLink<Scene, Link>::SetActionRefresh(std::function<void()> hook) {
  if (auto* s = scene_.get()) s->Action_Refresh = std::move(hook);
}
