/*
 * Flies an icon along a curve and cleans it up at the end. InitMeteor must come first: until it
 * sets StartMove, OnFrame returns at once. OnFrame then advances the flight clock and, when time
 * is up, hands over to Arrive, whose flags stop any further movement.
 */
#include "core/ui/res_fly.h"

#include "core/services/game_manager.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/x_offset_fly.h"
#include "host/game_object.h"
#include "host/time.h"

void ResFly::InitMeteor(host::Vec3 startpos, host::Vec3 middlepos, host::Vec3 endpos,
                        float totaltime, bool hasEffect) {
  transform().SetLocalPosition(startpos);
  gameObject()->SetActive(true);
  StartPoint = startpos;
  MiddlePos = middlepos;
  EndPoint = endpos;
  TotalTime = totaltime;
  HasEffect = hasEffect;
  StartMove = true;
  ReachTarget = false;
}

void ResFly::OnFrame() {
  if (!StartMove || ReachTarget) return;
  // The clock uses the multiplier before it grows, so the first frame counts once, the second 1.08
  // times, the third 1.16 times.
  BulletFlyStartTime += host::Time::deltaTime() * addSpeed;
  addSpeed += 0.08f;
  if (BulletFlyStartTime < TotalTime) {
    float t = BulletFlyStartTime / TotalTime;
    transform().SetLocalPosition(XOffsetFly::BezierFly(StartPoint, MiddlePos, EndPoint, t));
    return;
  }
  Arrive();
}

void ResFly::Arrive() {
  GameManager::PlaySoundEffect("2003");
  transform().SetLocalPosition(EndPoint);
  if (HasEffect) {
    // The burst hangs under the icon's parent, because the icon goes after 0.2 s and would take a
    // child with it.
    auto* parent = transform().parent();
    if (auto* burst = NuboUtils::Instantiate("Effect/shineboom", parent)) {
      burst->SetActive(true);
      burst->transform().SetLocalPosition(EndPoint);
      AutoDestory::DestroyAfter(burst, 1);
    }
  }
  AutoDestory::DestroyAfter(gameObject(), 0.2f);
  ReachTarget = true;
  StartMove = false;
}
