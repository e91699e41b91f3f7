/*
 * Drives dropdowns, input fields, toggles and a prefab-built panel as a player or a template
 * would, and checks the resulting state and the callbacks. Taps aim at an object's name or a
 * screen position, so where the objects lie and which of them take raycasts matters. Listeners
 * append to local vectors, so a missing or extra callback shows up as well as a wrong value. The
 * last test resolves object references directly and needs no canvas.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/resources.h"
#include "host/testing/test_support.h"
#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/dropdown.h"
#include "host/ui/input_field.h"
#include "host/ui/layout_group.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;
using testing::MakeStretch;

struct ControlsTest : ::testing::Test {
  // Members are built in declaration order, so the engine exists before MakeCanvas creates objects
  // in it.
  Engine engine;
  GameObject* canvas = MakeCanvas();
};

TEST_F(ControlsTest, DropdownOpensChoosesAndClosesByTaps) {
  auto* box = MakeImage("Level", canvas, {100, 800}, {200, 40})->gameObject();
  auto* dd = box->AddComponent<Dropdown>();
  auto* caption = MakeStretch("Label", box)->AddComponent<Text>();
  dd->SetCaptionText(caption);
  dd->AddOptions({"Easy", "Normal", "Hard"});
  std::vector<int> changes;
  dd->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
  EXPECT_EQ(caption->text(), "Easy");
  EXPECT_TRUE(TapByName(engine, "Level"));
  ASSERT_TRUE(dd->isExpanded());
  // The list hangs below the dropdown, above everything else.
  EXPECT_TRUE(TapByName(engine, "Item 2: Hard"));
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(caption->text(), "Hard");
  EXPECT_EQ(changes, (std::vector<int>{2}));
  // isExpanded turns false at once, but the list object is looked up only after a step has had the
  // chance to remove it.
  engine.Step();
  EXPECT_EQ(box->Find("Dropdown List"), nullptr);
  // Tapping outside the open list closes it without a change.
  TapByName(engine, "Level");
  // The box spans x 100 to 300, so x = 600 lies beside both it and the list below it.
  TapAt(engine, {600, 100});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(changes.size(), 1u);
  // Back at 0 without a callback, so the clamped SetValue(7) that follows is a real change to 2
  // and adds the second entry.
  dd->SetValueWithoutNotify(0);
  EXPECT_EQ(caption->text(), "Easy");
  dd->SetValue(7);  // clamped
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(changes, (std::vector<int>{2, 2}));
  dd->SetInteractable(false);
  TapByName(engine, "Level");
  EXPECT_FALSE(dd->isExpanded());
}

TEST_F(ControlsTest, InputFieldTakesTypedTextUntilTheEditEnds) {
  auto* box = MakeImage("Name", canvas, {100, 100}, {300, 50})->gameObject();
  auto* field = box->AddComponent<InputField>();
  auto* label = MakeStretch("Text", box)->AddComponent<Text>();
  auto* hint = MakeStretch("Placeholder", box)->AddComponent<Text>();
  hint->SetText("Enter a name");
  field->SetTextComponent(label);
  field->Load(Json::parse(R"({"placeholder": "Placeholder", "characterLimit": 6})"));
  std::vector<std::string> ended, changed;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  TypeText(engine, "ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  TapByName(engine, "Name");
  EXPECT_TRUE(field->isFocused());
  // The accent makes this five bytes in UTF-8 but four characters. The limit of 6 counts
  // characters, which leaves room for just the first two of the digits typed next.
  TypeText(engine, "Lévi");
  EXPECT_EQ(label->text(), "Lévi");
  EXPECT_FALSE(hint->enabled());
  TypeText(engine, "12345");
  EXPECT_EQ(field->text(), "Lévi12");  // six characters at most
  PressKey(engine, Key::Backspace);
  PressKey(engine, Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Lévi1"}));
  EXPECT_EQ(changed.back(), "Lévi1");
  // A press elsewhere ends the edit too.
  TapByName(engine, "Name");
  TapAt(engine, {700, 1200});
  // The second edit ends with nothing typed and is still reported.
  EXPECT_EQ(ended.size(), 2u);
  field->contentType = InputField::ContentType::IntegerNumber;
  field->SetText("");
  EXPECT_TRUE(hint->enabled());
  TapByName(engine, "Name");
  // The integer filter drops the letter and the point but keeps the sign and the digits; the four
  // characters left are within the limit.
  TypeText(engine, "-4a2.5");
  EXPECT_EQ(field->text(), "-425");
}

TEST_F(ControlsTest, TogglesFlipAndGroupsKeepOneOn) {
  auto* group = MakeRect("Tabs", canvas, {0, 0}, {300, 100});
  auto* tg = group->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    auto* img = MakeImage("Tab" + std::to_string(i), group, {100.0f * i, 0}, {100, 100});
    auto* check = MakeImage("Check", img->gameObject(), {0, 0}, {10, 10});
    // Leaves the tab's own image as the pointer's target where the check overlaps it.
    check->SetRaycastTarget(false);
    auto* t = img->gameObject()->AddComponent<Toggle>();
    // A toggle starts on, as the solo one below shows. The state is set before joining the group,
    // since SetGroup with a toggle that is on switches the others off, and the last to join would
    // win.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGraphic(check);
    t->SetGroup(tg);
    toggles.push_back(t);
  }
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.AddListener(
        [&, i](bool on) { log.push_back(std::to_string(i) + (on ? "on" : "off")); });
  // The group switches tab 0 off before tab 2 tells its own listeners, hence the order in the log.
  TapByName(engine, "Tab2");
  EXPECT_EQ(log, (std::vector<std::string>{"0off", "2on"}));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(toggles[0]->graphic()->tint().a, 0);
  EXPECT_EQ(toggles[2]->graphic()->tint().a, 1);
  TapByName(engine, "Tab2");  // the last one on stays on
  EXPECT_TRUE(toggles[2]->isOn());
  // With switching off allowed, Toggle::Set skips its search for another active toggle that is on,
  // so the group can end up with none.
  tg->allowSwitchOff = true;
  TapByName(engine, "Tab2");
  EXPECT_FALSE(tg->AnyTogglesOn());
  // Without a group a toggle just flips.
  auto* solo =
      MakeImage("Solo", canvas, {500, 500}, {50, 50})->gameObject()->AddComponent<Toggle>();
  TapByName(engine, "Solo");
  EXPECT_FALSE(solo->isOn());
  TapByName(engine, "Solo");
  EXPECT_TRUE(solo->isOn());
}

TEST_F(ControlsTest, TemplatesBuildElementsFromTheirProperties) {
  // Comes before the prefab is loaded, since the prefab names its components by type strings.
  RegisterUiComponents();
  RegisterUiComponents();  // twice is harmless
  host::testing::TempAssets assets;
  assets.Write("UI/Prefabs/Panel.prefab", R"({
    "name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "CanvasGroup", "alpha": 0.5},
                   {"type": "VerticalLayoutGroup", "spacing": 4, "padding": [1, 2, 3, 4]}],
    "children": [
      {"name": "Title", "rect": {"size": [200, 40]},
       "components": [{"type": "Text", "text": "<color=#ff0000>Hi</color>", "fontSize": 32,
                       "alignment": "MiddleCenter", "rightToLeft": true}]},
      {"name": "Close", "rect": {"size": [60, 60]},
       "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Radial360",
                       "fillAmount": 0.5, "fillOrigin": 2},
                      {"type": "Button", "interactable": false}]},
      {"name": "List", "rect": {"size": [100, 100]},
       "components": [{"type": "ScrollRect", "content": "Content", "horizontal": false,
                       "movementType": "Clamped"},
                      {"type": "RectMask2D"}],
       "children": [{"name": "Content", "rect": {}}]},
      {"name": "Pick", "rect": {},
       "components": [{"type": "Dropdown", "options": ["a", {"text": "b"}], "value": 1,
                       "captionText": "Label"}],
       "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]}
    ]})");
  auto* panel = Resources::Instantiate("UI/Prefabs/Panel", canvas);
  ASSERT_TRUE(panel);
  EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha(), 0.5f);
  auto* layout = panel->GetComponent<VerticalLayoutGroup>();
  EXPECT_FLOAT_EQ(layout->spacing, 4);
  EXPECT_FLOAT_EQ(layout->padding.bottom, 4);
  auto* title = panel->Find("Title")->GetComponent<Text>();
  EXPECT_EQ(title->plainText(), "Hi");
  EXPECT_EQ(title->fontSize(), 32);
  EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(title->rightToLeft());
  auto* close = panel->Find("Close");
  auto* img = close->GetComponent<Image>();
  EXPECT_EQ(img->type(), ImageType::Filled);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
  EXPECT_EQ(img->fillOrigin(), 2);
  EXPECT_FALSE(close->GetComponent<Button>()->interactable());
  auto* scroll = panel->Find("List")->GetComponent<ScrollRect>();
  ASSERT_TRUE(scroll->content());
  EXPECT_EQ(scroll->content()->gameObject(), panel->Find("List/Content"));
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
  EXPECT_FALSE(scroll->horizontal);
  auto* pick = panel->Find("Pick")->GetComponent<Dropdown>();
  EXPECT_EQ(pick->options.size(), 2u);
  EXPECT_EQ(pick->value(), 1);
  // The caption shows option 1 although its label is a child listed after the dropdown's settings,
  // so the text has to be brought up to date once the path can be resolved.
  EXPECT_EQ(panel->Find("Pick/Label")->GetComponent<Text>()->text(), "b");
  // A second copy has its own references.
  auto* other = Resources::Instantiate("UI/Prefabs/Panel", canvas);
  // A reference copied as a plain pointer would lead to the first panel's Content here.
  EXPECT_EQ(other->Find("List")->GetComponent<ScrollRect>()->content()->gameObject(),
            other->Find("List/Content"));
}

TEST(ObjectRef, ResolvesRelativePathsAndRebasesCopies) {
  Engine engine;
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("A", root);
  auto* b = GameObject::Create("B", root);
  auto* c = GameObject::Create("C", b);
  // From A the path climbs one level to Root, then goes down through B to C.
  EXPECT_EQ(ObjectRef::RelativePath(a, c), "../B/C");
  // An object's path to itself is empty, which is a valid result; having no path at all is the
  // missing optional checked below.
  EXPECT_EQ(ObjectRef::RelativePath(c, c), "");
  EXPECT_EQ(ObjectRef::Resolve(a, "../B/C"), c);
  EXPECT_EQ(ObjectRef::Resolve(a, "../Nope"), nullptr);
  auto* outside = GameObject::Create("Outside");
  EXPECT_FALSE(ObjectRef::RelativePath(a, outside).has_value());
  ObjectRef ref;
  ref.Set(outside, a);  // outside the tree: kept as the object itself
  // With no path to follow, the base passed to Get makes no difference.
  EXPECT_EQ(ref.Get(b), outside);
  ref.Set(c, a);
  EXPECT_EQ(ref.path(), "../B/C");
  ObjectRef copy = ref;
  auto* root2 = GameObject::Clone(*root);
  // The stored path is followed from the clone's A, so the copied reference lands on the clone's C
  // and not on the first tree's.
  EXPECT_EQ(copy.Get(root2->Find("A")), root2->Find("B/C"));
}

}  // namespace
}  // namespace host::ui
