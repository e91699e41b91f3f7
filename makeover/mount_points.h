#pragma once
// Named image mount points of a view (the doll, the room): every image below
// a root, in hierarchy order, inactive ones included, keyed by object name
// and grouped by the enumeration value that the part of its name before the
// first "_" spells. The cell texts that place pictures on them ("a,b" lists
// and "x,y,z|x,y,z" positions) are read here too, and the template
// references both views share.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_enum.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/ui/image.h"
#include "host/ui/object_ref.h"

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

// The template references of a view (paths relative to it): "ShowObjList",
// the objects shown whenever it is dressed, and the effect holders
// "Trans_EffectBack" and "Trans_EffectFront". The view lists them as
// host::Part(&View::refs_).
class ViewRefs {
 public:
  static auto Properties() {
    return host::PropertyList(host::Field("ShowObjList", &ViewRefs::show_),
                              host::Field("Trans_EffectBack", &ViewRefs::back_),
                              host::Field("Trans_EffectFront", &ViewRefs::front_));
  }
  void Resolve(const host::GameObject* owner, std::vector<host::GameObject*>& shown,
               host::Transform*& back, host::Transform*& front) const;

 private:
  std::vector<host::ui::ObjectRef> show_;
  host::ui::ObjectRef back_;
  host::ui::ObjectRef front_;
};

// What a content error does to the rest of an item's mount points.
enum class OnError { SkipPoint, Stop };

// An item's pictures on a view's mount points: the cells list the mount
// points ("a,b"), the pictures ("a,b") and the places ("x,y,z|x,y,z") in
// step. Each point found with its picture and place goes to apply in order.
// A point the view lacks or a place that is not three numbers is logged
// through fail and skipped or stops the item, as onError says; running out
// of pictures or places always stops it. True when every point was applied.
struct ItemCells {
  std::string_view mountPoints;
  std::string_view pictures;
  std::string_view places;
};
bool PlaceItem(const std::map<std::string, host::ui::Image*>& points, const ItemCells& cells,
               OnError onError, const std::function<void(const std::string&)>& fail,
               const std::function<void(host::ui::Image*, const std::string& picture,
                                        host::Vec3 place)>& apply);

}  // namespace mount_points
