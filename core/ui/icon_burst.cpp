#include "core/ui/icon_burst.h"

#include "core/ui/res_fly.h"
#include "framework/nubo_utils.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/transform.h"

namespace {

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

IconBurst* IconBurst::Launch(const IconBurstSpec& spec) {
  if (!spec.space || spec.count <= 0) {
    if (!spec.space) host::Log::Warning("icon burst of " + spec.iconTemplate + ": no flight space");
    return nullptr;
  }
  auto* carrier = host::GameObject::Create("IconBurst", spec.space->gameObject());
  auto* burst = carrier->AddComponent<IconBurst>();
  burst->spec_ = spec;
  burst->target_ = spec.target ? spec.target->gameObject() : nullptr;
  burst->lastTarget_ = spec.target ? PointIn(*spec.space, *spec.target) : spec.start;
  burst->StartSequence(burst->Run());
  return burst;
}

host::Sequence IconBurst::Run() {
  for (int i = 0; i < spec_.count; ++i) {
    if (!LaunchOne()) break;
    if (i + 1 < spec_.count) co_await host::WaitSeconds(spec_.interval);
  }
  host::GameObject::Destroy(gameObject());
}

host::GameObject* IconBurst::LaunchOne() {
  auto* space = transform().parent();
  if (!space) return nullptr;
  if (target_) lastTarget_ = PointIn(*space, target_->transform());
  auto* icon = NuboUtils::Instantiate(spec_.iconTemplate, space);
  if (!icon) {
    host::Log::Error("icon burst: no template " + spec_.iconTemplate);
    return nullptr;
  }
  icon->SetActive(true);
  icon->transform().SetLocalPosition(spec_.start);
  icon->transform().SetLocalScale(host::Vec3::One());
  host::Vec3 middle = spec_.start + host::Vec3{static_cast<float>(RandomInt(-230, 230)),
                                               static_cast<float>(RandomInt(-530, 230)), 0};
  auto* fly = icon->AddComponent<ResFly>();
  fly->InitMeteor(spec_.start, middle, lastTarget_, 2 + RandomFloat(-0.5f, 0.5f), spec_.hasEffect);
  ++launched_;
  return icon;
}
