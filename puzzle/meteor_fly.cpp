/*
 * Flies an effect object along a curve and cleans it up on landing. InitMeteor sets the path and
 * arms the flight, OnFrame advances it while StartMove holds, and Fly ends it by swapping
 * StartMove for ReachTarget.
 */
#include "puzzle/meteor_fly.h"

#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "host/game_object.h"
#include "host/time.h"
#include "puzzle/game_scene.h"

void MeteorFly::InitMeteor(host::Vec3 startpos, host::Vec3 middlepos, host::Vec3 endpos,
                           float totaltime, bool isSpecial, bool isBoom) {
  gameObject()->transform().SetLocalPosition(startpos);
  gameObject()->SetActive(true);
  StartPoint = startpos;
  MiddlePos = middlepos;
  EndPoint = endpos;
  // Fly divides by TotalTime, so zero and negative values become 1.
  TotalTime = totaltime > 0 ? totaltime : 1;
  IsSpecial = isSpecial;
  IsBoom = isBoom;
  BulletFlyStartTime = 0;
  StartMove = true;
  ReachTarget = false;
  // Collected afresh, so a second launch does not keep the parts of the first.
  Obj_List.clear();
  if (auto* list = NuboUtils::FindGameObjectByNameInAllChildren(gameObject(), "Obj_List"))
    for (int i = 0; i < list->transform().childCount(); ++i)
      Obj_List.push_back(list->transform().GetChild(i)->gameObject());
}

void MeteorFly::OnFrame() {
  if (StartMove) Fly();
}

void MeteorFly::Fly() {
  if (ReachTarget) return;
  // Time runs fivefold: a TotalTime of 1 lands after 0.2 seconds.
  BulletFlyStartTime += 5 * host::Time::deltaTime();
  const float t = BulletFlyStartTime / TotalTime;
  auto& tr = gameObject()->transform();
  if (BulletFlyStartTime < TotalTime) {
    const float u = 1 - t;
    // Half way, start, middle and end weigh 0.25, 0.5 and 0.25.
    tr.SetLocalPosition(StartPoint * (u * u) + MiddlePos * (2 * t * u) + EndPoint * (t * t));
    return;
  }
  // The last step usually overshoots, so the end point is set exactly.
  tr.SetLocalPosition(EndPoint);
  for (auto* part : Obj_List)
    if (part) part->SetActive(false);
  AutoDestory::DestroyAfter(gameObject(), IsSpecial ? 0.0f : 4.0f);
  StartMove = false;
  ReachTarget = true;
  if (IsSpecial) return;
  auto* scene = GameScene::Instance.get();
  auto* meteor = scene ? scene->ccMeteorTransform() : nullptr;
  if (!meteor || !meteor->parent()) return;
  if (auto* burst = NuboUtils::Instantiate("Effect/meteorbreak", meteor->parent())) {
    burst->transform().SetLocalPosition(EndPoint + host::Vec3(0, -10, 0));
    AutoDestory::DestroyAfter(burst, 0.5f);
  }
}
