/*
 * Tests that a component type reads its template properties and that clones keep them, by
 * comparing printouts. Instantiate builds a one-object template around the component and places a
 * clone of it in the scene. ExpectPropertiesReadAndCloned prints such an instance for the base
 * alone, for each key on top of it and for all keys together, then clones the last one again.
 */
#include "host/testing/property_cases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/resources.h"
#include "host/ui/object_ref.h"

namespace host::testing {
namespace {

Component* FindOfType(GameObject& object, const char* type) {
  // Compared as std::string, because == on two char pointers would compare addresses.
  for (auto& comp : object.components())
    if (std::string(comp->TypeName()) == type) return comp.get();
  return nullptr;
}

// The case's template with these properties loaded, and then placed in the
// scene as templates are (a clone of the loaded tree, which wakes).
Component* Instantiate(const PropertyCase& c, const Json& properties) {
  Json component = properties;
  component["type"] = c.type;
  Json tree = {{"name", "Owner"},
               {"components", Json::array({component})},
               {"children", Json::parse(c.children)}};
  auto loaded = BuildObjectTree(tree, std::string("case ") + c.type);
  if (!loaded) return nullptr;
  return FindOfType(*GameObject::Clone(*loaded), c.type);
}

}  // namespace
std::string PathFrom(const Component& owner, const GameObject* target) {
  if (!target) return "-";
  auto path = ui::ObjectRef::RelativePath(owner.gameObject(), target);
  return path ? *path : "outside";
}

// A failing ASSERT returns from this function only, so the calling test goes on after it.
void ExpectPropertiesReadAndCloned(const PropertyCase& c) {
  SCOPED_TRACE(c.type);
  const Json base = Json::parse(c.base);
  const Json all = Json::parse(c.properties);
  Component* defaults = Instantiate(c, base);
  ASSERT_NE(defaults, nullptr) << "nothing built; is the type registered?";
  const std::string defaultPrint = c.print(*defaults);

  // With base {a} and properties {b, c}, the loop tries {a, b} and {a, c}, while merged ends as
  // {a, b, c}.
  Json merged = base;
  for (auto& [key, value] : all.items()) {
    Json one = base;
    one[key] = value;
    merged[key] = value;
    Component* single = Instantiate(c, one);
    ASSERT_NE(single, nullptr);
    // A property value equal to the component's default fails here too, as it leaves the printout
    // the same.
    EXPECT_NE(c.print(*single), defaultPrint) << "\"" << key << "\" changes nothing";
  }

  Component* original = Instantiate(c, merged);
  ASSERT_NE(original, nullptr);
  if (c.prepare) c.prepare(*original);
  // Printed after prepare, so that the fields it sets are part of the comparison with the clone.
  const std::string originalPrint = c.print(*original);
  EXPECT_NE(originalPrint, defaultPrint);
  Component* copy = FindOfType(*GameObject::Clone(*original->gameObject()), c.type);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(c.print(*copy), originalPrint) << "the clone differs";
}

}  // namespace host::testing
