/*
 * Tests how a component's declared property list drives loading from a JSON template and copying
 * of objects. Three small components cover plain fields, a setter, an enum, an inherited list and
 * a value read by hand. The fixture registers them by type name, which BuildObjectTree needs to
 * create them from a template's "type" entries. Members outside the list keep their defaults in a
 * copy.
 */
#include "host/properties.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/component.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

enum class Shape { Round, Square };

// Has one member for each kind of entry: Field with and without a setter, Enum with its names, and
// Kept for a value that is copied but not read from a template.
class Badge : public Component {
 public:
  HOST_COMPONENT(Badge)
  HOST_PROPERTIES(Badge, Field("count", &Badge::count), Field("label", &Badge::label),
                  Field("color", &Badge::color_, &Badge::SetColor),
                  Enum("shape", &Badge::shape, {{"Round", Shape::Round}, {"Square", Shape::Square}}),
                  Kept(&Badge::icon))
  void SetColor(Color c) {
    // Counting the calls lets a test tell a color set through this method from one written
    // straight to the field.
    color_ = c;
    ++colorSets;
  }
  Color color() const { return color_; }

  int count = 0;
  std::string label = "none";
  Shape shape = Shape::Round;
  std::string icon;      // kept by copies, never read
  int presses = 0;       // runtime state: copies start at 0
  int colorSets = 0;

 private:
  Color color_ = Color::White();
};

// A derived component lists its base's properties first.
class WideBadge : public Badge {
 public:
  HOST_COMPONENT(WideBadge)
  HOST_PROPERTIES(WideBadge, Badge::Properties(), Field("width", &WideBadge::width))
  float width = 1;
};

// Reads one more property by hand after its list.
class Extra : public Component {
 public:
  HOST_COMPONENT(Extra)
  HOST_PROPERTIES(Extra, Field("a", &Extra::a))
  void Load(const Json& p) override {
    // The list must be loaded first, because b is computed from a: with a = 2 and any "b" present
    // it becomes 20, and without "b" it is -1.
    LoadPropertyList(p);
    b = p.contains("b") ? a * 10 : -1;
  }
  int a = 0, b = 0;
};

class PropertyLists : public ::testing::Test {
 protected:
  void SetUp() override { ComponentRegistry::Register<Badge, WideBadge, Extra>(); }
  Engine engine;
};

TEST_F(PropertyLists, TemplatesFillTheListedFieldsAndLogValuesOfTheWrongKind) {
  struct Case {
    const char* json;
    int count;
    const char* label;
    Shape shape;
    int colorSets;
    bool warns;
  };
  // An enum takes its name or its number, so 1 gives Square. A value of the wrong kind leaves the
  // default and logs, and the rest still loads: a bad label does not stop count from becoming 2.
  const Case cases[] = {
      {R"({})", 0, "none", Shape::Round, 0, false},
      {R"({"count": 3, "label": "x", "shape": "Square", "color": "#ff0000"})", 3, "x",
       Shape::Square, 1, false},
      {R"({"shape": 1})", 0, "none", Shape::Square, 0, false},
      {R"({"count": "three"})", 0, "none", Shape::Round, 0, true},
      {R"({"shape": "Oval"})", 0, "none", Shape::Round, 0, true},
      {R"({"label": 5, "count": 2})", 2, "none", Shape::Round, 0, true},
  };
  for (const auto& c : cases) {
    LogCapture log;
    Badge b;
    b.Load(Json::parse(c.json));
    EXPECT_EQ(b.count, c.count) << c.json;
    EXPECT_EQ(b.label, c.label) << c.json;
    EXPECT_EQ(b.shape, c.shape) << c.json;
    EXPECT_EQ(b.colorSets, c.colorSets) << c.json;
    EXPECT_EQ(!log.Lines().empty(), c.warns) << c.json;
  }
}

TEST_F(PropertyLists, ATemplateBuildsListedComponentsAndCopiesKeepOnlyListedFields) {
  auto tree = Json::parse(R"({"name": "Root", "components": [
      {"type": "WideBadge", "count": 4, "width": 2.5, "color": [0, 1, 0], "enabled": false},
      {"type": "Extra", "a": 2, "b": true}]})");
  auto root = BuildObjectTree(tree, "test");
  auto* badge = root->GetComponent<WideBadge>();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->count, 4);
  EXPECT_EQ(badge->width, 2.5f);
  EXPECT_EQ(badge->color().g, 1.0f);
  auto* extra = root->GetComponent<Extra>();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->a, 2);
  EXPECT_EQ(extra->b, 20);

  // Set by hand, since loading does not fill icon, and presses is not in the list at all. The copy
  // must take the first and leave the second at 0.
  badge->icon = "star";
  badge->presses = 7;
  auto* copy = GameObject::Clone(*root);
  auto* copied = copy->GetComponent<WideBadge>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->count, 4);
  EXPECT_EQ(copied->width, 2.5f);
  EXPECT_EQ(copied->color().g, 1.0f);
  EXPECT_EQ(copied->icon, "star");
  EXPECT_EQ(copied->presses, 0);
  // The enabled flag is not in the property list but has to carry over to the copy too.
  EXPECT_FALSE(copied->enabled());
  EXPECT_EQ(copy->GetComponent<Extra>()->a, 2);
}

TEST_F(PropertyLists, TypesRegisterUnderTheNameTheirMacroGives) {
  EXPECT_TRUE(ComponentRegistry::Has("Badge"));
  EXPECT_TRUE(ComponentRegistry::Has("WideBadge"));
  // Creating by name must give the derived type, not the Badge whose properties it includes.
  auto c = ComponentRegistry::Create("WideBadge");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->TypeName(), "WideBadge");
}

}  // namespace
}  // namespace host
