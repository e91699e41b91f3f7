/*
 * Reads the cell texts that describe pictures on a view's images, and carries them out. PlaceItem
 * splits the three cells and walks them by one shared index, while the caller's callbacks do the
 * placing and the logging. Parse failures come back as an empty optional, so number exceptions
 * stay inside Numbers.
 */
#include "makeover/mount_points.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "framework/utils/text_parse.h"

namespace mount_points {

std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  for (auto part : utils_text::Split(text, sep)) out.emplace_back(part);
  return out;
}

namespace {
// One bad part rejects the whole text. An empty text gives an empty list, not a failure, so the
// callers' size checks are what reject it.
std::optional<std::vector<float>> Numbers(std::string_view text) {
  std::vector<float> values;
  for (const auto& part : Split(text, ',')) {
    try {
      values.push_back(utils_text::ParseFloat(part));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return values;
}
}  // namespace

std::optional<host::Vec3> ParsePosition(std::string_view text) {
  auto values = Numbers(text);
  if (!values || values->size() != 3) return std::nullopt;
  return host::Vec3((*values)[0], (*values)[1], (*values)[2]);
}

std::optional<host::Vec3> ParsePoint(std::string_view text) {
  auto values = Numbers(text);
  if (!values || values->size() < 2 || values->size() > 3) return std::nullopt;
  // "5,7" gives (5, 7, 0) and "5,7,2" gives (5, 7, 2).
  return host::Vec3((*values)[0], (*values)[1], values->size() == 3 ? (*values)[2] : 0.0f);
}

// "Shoes_l" gives "Shoes" and "Hat" stays "Hat". The result views the caller's characters, so it
// must not outlive them.
std::string_view GroupName(std::string_view objectName) {
  auto at = objectName.find('_');
  return at == std::string_view::npos ? objectName : objectName.substr(0, at);
}

namespace {
void Collect(host::GameObject* object, std::vector<host::ui::Image*>& out) {
  // An image is added before its own children are searched, which puts parents ahead of their
  // descendants. Children without an image are still searched.
  for (const auto& child : object->children()) {
    if (auto* image = child->GetComponent<host::ui::Image>()) out.push_back(image);
    Collect(child.get(), out);
  }
}
}  // namespace

std::vector<host::ui::Image*> CollectImages(host::GameObject* root) {
  std::vector<host::ui::Image*> out;
  if (root) Collect(root, out);
  return out;
}

void ViewRefs::Resolve(const host::GameObject* owner, std::vector<host::GameObject*>& shown,
                       host::Transform*& back, host::Transform*& front) const {
  shown.clear();
  for (const auto& ref : show_)
    if (auto* o = ref.Get(owner)) shown.push_back(o);
  // A reference that finds nothing leaves the caller's pointer as it was, unlike the list, which
  // is always emptied first. Callers should set both pointers beforehand.
  if (auto* o = back_.Get(owner)) back = &o->transform();
  if (auto* o = front_.Get(owner)) front = &o->transform();
}

// Points applied before a stop stay applied, so false can mean a partly placed item. Empty mount
// points give true without a call to apply, and surplus pictures or places are ignored.
bool PlaceItem(const std::map<std::string, host::ui::Image*>& points, const ItemCells& cells,
               OnError onError, const std::function<void(const std::string&)>& fail,
               const std::function<void(host::ui::Image*, const std::string& picture,
                                        host::Vec3 place)>& apply) {
  auto names = Split(cells.mountPoints, ',');
  auto pictures = Split(cells.pictures, ',');
  auto places = Split(cells.places, '|');
  bool all = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto found = points.find(names[i]);
    if (found == points.end()) {
      fail("names the mount point \"" + names[i] + "\", which the view does not have");
      if (onError == OnError::Stop) return false;
      all = false;
      // The index still moves on: with points "Wing,Hat", pictures "a,b" and no Wing in the view,
      // Hat gets "b".
      continue;
    }
    // This is checked only for a point the view has; an unknown name beyond the lists' end is
    // reported as unknown instead.
    if (i >= pictures.size() || i >= places.size()) {
      fail("has fewer pictures or places than mount points");
      return false;
    }
    auto place = ParsePosition(places[i]);
    if (!place) {
      fail("has the place \"" + places[i] + "\", not three numbers");
      if (onError == OnError::Stop) return false;
      all = false;
      continue;
    }
    apply(found->second, pictures[i], *place);
  }
  return all;
}

}  // namespace mount_points
