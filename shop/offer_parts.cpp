/*
 * Finds the layer a home offer shows on, plays an effect there and measures where a flight ends. A
 * missing layer or effect template is logged and comes back as null, so callers test the result
 * before using it.
 */
#include "shop/offer_parts.h"

#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/transform.h"

namespace offer_parts {

host::Transform* HomePopLayerFor(const char* popup) {
  auto* layer = popup_parts::HomePopLayer();
  if (!layer) host::Log::Warning(std::string(popup) + ": no home scene running; not shown");
  return layer;
}

host::GameObject* PlayEffect(const std::string& path, host::Transform* layer, float seconds,
                             bool atOrigin) {
  if (!layer) {
    host::Log::Warning("effect " + path + ": no layer to show it on");
    return nullptr;
  }
  auto* effect = NuboUtils::Instantiate(path, layer);
  if (!effect) {
    host::Log::Error("no effect " + path);
    return nullptr;
  }
  if (atOrigin) effect->transform().SetLocalPosition(host::Vec3());
  AutoDestory::DestroyAfter(effect, seconds);
  return effect;
}

host::Vec3 LandingPoint(host::Transform& space, host::Transform* icon, bool asFirst) {
  if (!icon) return host::Vec3();
  auto* slot = icon->parent();
  // Passing true keeps the icon's place in the world, so localPosition then reads in space's axes
  // rather than the slot's.
  icon->SetParent(&space, true);
  const host::Vec3 point = icon->localPosition();
  // An icon that had no parent stays under space and is ordered among its children.
  if (slot) icon->SetParent(slot, true);
  if (asFirst)
    icon->SetAsFirstSibling();
  else
    icon->SetAsLastSibling();
  return point;
}

}  // namespace offer_parts
