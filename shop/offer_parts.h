#pragma once
// Steps the home scene's offers (the lucky wheel, the sale bundle) share:
// screen effects that go by themselves, and the landing point of a flight
// on one of the home's icons.
#include <string>

#include "host/math.h"

namespace host {
class GameObject;
class Transform;
}  // namespace host

namespace offer_parts {

// The home scene's popup layer for a popup of the home; null, with a
// warning that the popup is not shown, while no home scene runs.
host::Transform* HomePopLayerFor(const char* popup);

// Instantiates the effect at path under layer at the local origin (or where
// its template puts it when atOrigin is false); it destroys itself after
// seconds. Null, with a log line, when there is no layer or no such effect.
host::GameObject* PlayEffect(const std::string& path, host::Transform* layer, float seconds,
                             bool atOrigin = true);

// The landing point of a flight on icon, measured in space's own
// coordinates: the icon is moved under space (keeping its place on screen),
// its local position read, and it is put back under the parent it had, as
// that parent's first child (asFirst) or last child. The origin of space
// when there is no icon.
host::Vec3 LandingPoint(host::Transform& space, host::Transform* icon, bool asFirst);

}  // namespace offer_parts
