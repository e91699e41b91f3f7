#pragma once
// A resource icon's flight to its counter: along the quadratic Bezier curve
// through StartPoint, MiddlePos and EndPoint (local points of the icon's
// parent), on scaled time that runs faster every frame (the time multiplier
// grows by 0.08 a frame), so the icon arrives well before TotalTime of frame
// time. On arrival it plays "2003", sits on EndPoint, with HasEffect bursts
// "Effect/shineboom" there (gone after 1 s), and goes itself 0.2 s later.
#include "host/component.h"
#include "host/math.h"

class ResFly : public host::Component {
 public:
  HOST_COMPONENT(ResFly)

  void InitMeteor(host::Vec3 startpos, host::Vec3 middlepos, host::Vec3 endpos, float totaltime,
                  bool hasEffect);
  void OnFrame() override;

  bool StartMove = false;
  bool HasEffect = false;
  bool ReachTarget = false;
  float TotalTime = 0;
  float BulletFlyStartTime = 0;
  host::Vec3 StartPoint;
  host::Vec3 MiddlePos;
  host::Vec3 EndPoint;
  float addSpeed = 1;

 private:
  void Arrive();
};
