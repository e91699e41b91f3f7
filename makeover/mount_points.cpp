#include "makeover/mount_points.h"

#include <charconv>
#include <cstdlib>

#include "framework/utils/text_parse.h"

namespace mount_points {

std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  while (true) {
    auto at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

namespace {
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
  return host::Vec3((*values)[0], (*values)[1], values->size() == 3 ? (*values)[2] : 0.0f);
}

std::string_view GroupName(std::string_view objectName) {
  auto at = objectName.find('_');
  return at == std::string_view::npos ? objectName : objectName.substr(0, at);
}

namespace {
void Collect(host::GameObject* object, std::vector<host::ui::Image*>& out) {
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

}  // namespace mount_points
