/*
 * Makes animators, particle effects and their JSON assets known to the engine. The two loaders
 * share one reader and differ in the extension they add to the path, so a controller and a clip
 * may have the same path.
 */
#include "host/anim/register.h"

#include <nlohmann/json.hpp>

#include "host/anim/animator.h"
#include "host/anim/particle_effect.h"
#include "host/assets_path.h"
#include "host/log.h"
#include "host/resources.h"

namespace host::anim {
namespace {

// The JSON of <assets>/<path><extension>; nothing when there is no such file.
std::optional<Json> ReadJson(const std::string& path, const char* extension) {
  auto text = ReadAssetFile(path + extension);
  if (!text) return std::nullopt;
  // The last argument turns exceptions off: bad text comes back as a discarded value, which is
  // logged with its path.
  Json json = Json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    Log::Error(std::string("not valid JSON: ") + path + extension);
    return std::nullopt;
  }
  return json;
}

}  // namespace

void RegisterAnimComponents() {
  static bool done = false;
  // Later calls return here, so the types and loaders are not registered twice.
  if (done) return;
  done = true;
  ComponentRegistry::Register<Animator, ParticleEffect>();
  Resources::RegisterLoader("animator controller",
                            [](const std::string& path) -> std::shared_ptr<Resource> {
                              auto json = ReadJson(path, ".controller");
                              // A missing or unreadable file gives a null resource, not an
                              // exception.
                              return json ? AnimatorController::FromJson(*json, path) : nullptr;
                            });
  Resources::RegisterLoader("animation clip",
                            [](const std::string& path) -> std::shared_ptr<Resource> {
                              auto json = ReadJson(path, ".anim");
                              return json ? AnimationClip::FromJson(*json, path) : nullptr;
                            });
}

}  // namespace host::anim
