#pragma once
// The flying effect of tile meteors and the bomb: a quadratic curve from
// start over middle to end (local points of its parent) in TotalTime / 5
// seconds of scaled time. On arrival the parts of "Obj_List" hide; an
// ordinary meteor bursts ("Effect/meteorbreak") and goes 4 s later, one
// flying to the NPC goes on the next frame.
#include <vector>

#include "core/services/scene_links.h"
#include "host/component.h"
#include "host/math.h"

class MeteorFly : public host::Component, public MeteorFlight {
 public:
  HOST_COMPONENT(MeteorFly)
  HOST_PROPERTIES(MeteorFly)  // a clone starts unlaunched

  void InitMeteor(host::Vec3 startpos, host::Vec3 middlepos, host::Vec3 endpos, float totaltime,
                  bool isSpecial, bool isBoom) override;
  void OnFrame() override;
  void Fly();

  bool StartMove = false;
  bool ReachTarget = false;
  float TotalTime = 1;
  float BulletFlyStartTime = 0;
  std::vector<host::GameObject*> Obj_List;
  host::Vec3 StartPoint, MiddlePos, EndPoint;
  bool IsSpecial = false;
  bool IsBoom = false;
};
