#pragma once
// Named image mount points of a view (the doll, the room): every image below
// a root, in hierarchy order, inactive ones included, keyed by object name
// and grouped by the enumeration value that the part of its name before the
// first "_" spells. The cell texts that place pictures on them ("a,b" lists
// and "x,y,z|x,y,z" positions) are read here too.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_enum.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/ui/image.h"

namespace mount_points {

// Splits at sep; "" gives no entries, "a,,b" keeps the empty middle one.
std::vector<std::string> Split(std::string_view text, char sep);
// "x,y,z" as a position; nothing when it is not three decimal numbers.
std::optional<host::Vec3> ParsePosition(std::string_view text);
// "x,y" (a missing z is 0); nothing when it does not parse.
std::optional<host::Vec3> ParsePoint(std::string_view text);
// The part of a name before the first "_" (the whole name without one).
std::string_view GroupName(std::string_view objectName);

// Every image below root (root itself left out), depth first in child order.
std::vector<host::ui::Image*> CollectImages(host::GameObject* root);

// The group of an image name, when its prefix spells a value of E exactly.
template <class E>
std::optional<E> GroupOf(std::string_view objectName) {
  return EnumFromName<E>(GroupName(objectName));
}

}  // namespace mount_points
