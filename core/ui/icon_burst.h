#pragma once
// The burst of icons that flies a gain to its counter: count copies of an
// icon template, one every 0.05 s (the first at once), each flying with
// ResFly from a start point through a random middle point (start plus a
// whole number in [-230, 230) on x and in [-530, 230) on y) to the counter's
// icon in 2 s plus a random [-0.5, 0.5] s.
//
// The icons are children of `space`; the start is a local point of `space`
// and the landing point is the target's world position expressed in `space`,
// measured as each icon leaves, so the icons land on the counter whatever
// lies between the two in the tree (the target keeps its place and parent).
// The burst runs on a small carrier object under `space` that goes when the
// last icon has left; a target gone meanwhile keeps its last measured point.
#include <string>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/sequence.h"

namespace host {
class GameObject;
class Transform;
}  // namespace host

struct IconBurstParams {
  std::string iconTemplate;           // "UI/Prefabs/DrillIconFly"
  host::Transform* space = nullptr;   // the icons' parent
  host::Vec3 start;                   // local point of space
  host::Transform* target = nullptr;  // the counter's icon
  int count = 0;
  bool hasEffect = false;  // "Effect/shineboom" on arrival
  float interval = 0.05f;
};

class IconBurst : public host::Component {
 public:
  HOST_COMPONENT(IconBurst)

  // Starts a burst; null (and a log line) when there is no space, or nothing
  // to fly.
  static IconBurst* Launch(const IconBurstParams& params);

  // The landing point of target in space (local coordinates of space).
  static host::Vec3 PointIn(const host::Transform& space, const host::Transform& target);

  int launched() const { return launched_; }

 private:
  host::Sequence Run();
  host::GameObject* LaunchOne();

  IconBurstParams params_;
  host::Handle<host::GameObject> target_;
  host::Vec3 lastTarget_;
  int launched_ = 0;
};
