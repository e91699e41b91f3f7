/*
 * Launch checks the request, puts a carrier object under the flight space and starts Run on it.
 * Run sends one icon per interval through LaunchOne, which measures the target again, makes a copy
 * of the template and hands the path to ResFly. The carrier then destroys itself, while icons
 * still in flight are children of the space and carry on without it.
 */
#include "core/ui/icon_burst.h"

#include "core/ui/res_fly.h"
#include "framework/nubo_utils.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/transform.h"

namespace {

// Without an engine the lower bound is returned, so callers still get a value in range.
int RandomInt(int a, int b) {
  auto* engine = host::Engine::Instance();
  return engine ? engine->random().Range(a, b) : a;
}

float RandomFloat(float a, float b) {
  auto* engine = host::Engine::Instance();
  return engine ? engine->random().Range(a, b) : a;
}

}  // namespace

host::Vec3 IconBurst::PointIn(const host::Transform& space, const host::Transform& target) {
  return space.InverseTransformPoint(target.position());
}

IconBurst* IconBurst::Launch(const IconBurstParams& params) {
  // Only a missing space is logged; a count of 0 or less returns null silently.
  if (!params.space || params.count <= 0) {
    if (!params.space)
      host::Log::Warning("icon burst of " + params.iconTemplate + ": no flight space");
    return nullptr;
  }
  auto* carrier = host::GameObject::Create("IconBurst", params.space->gameObject());
  auto* burst = carrier->AddComponent<IconBurst>();
  // These fields must be filled before the sequence starts, because Run reads them for its first
  // icon. Without a target the icons end at their own start point.
  burst->params_ = params;
  burst->target_ = params.target ? params.target->gameObject() : nullptr;
  burst->lastTarget_ = params.target ? PointIn(*params.space, *params.target) : params.start;
  burst->StartSequence(burst->Run());
  return burst;
}

host::Sequence IconBurst::Run() {
  for (int i = 0; i < params_.count; ++i) {
    if (!LaunchOne()) break;
    // No wait follows the last icon: 3 icons at 0.05 s leave at 0, 0.05 and 0.10 s, and the
    // carrier goes at 0.10 s.
    if (i + 1 < params_.count) co_await host::WaitSeconds(params_.interval);
  }
  host::GameObject::Destroy(gameObject());
}

host::GameObject* IconBurst::LaunchOne() {
  auto* space = transform().parent();
  if (!space) return nullptr;
  // The handle turns null once the target is destroyed, and lastTarget_ then keeps the previous
  // measurement.
  if (target_) lastTarget_ = PointIn(*space, target_->transform());
  auto* icon = NuboUtils::Instantiate(params_.iconTemplate, space);
  if (!icon) {
    host::Log::Error("icon burst: no template " + params_.iconTemplate);
    return nullptr;
  }
  icon->SetActive(true);
  icon->transform().SetLocalPosition(params_.start);
  icon->transform().SetLocalScale(host::Vec3::One());
  // With a start of (5, 6) the middle point has x from -225 to 234 and y from -524 to 235.
  host::Vec3 middle = params_.start + host::Vec3{static_cast<float>(RandomInt(-230, 230)),
                                                 static_cast<float>(RandomInt(-530, 230)), 0};
  auto* fly = icon->AddComponent<ResFly>();
  fly->InitMeteor(params_.start, middle, lastTarget_, 2 + RandomFloat(-0.5f, 0.5f),
                  params_.hasEffect);
  ++launched_;
  return icon;
}
