/*
 * Runs the dialog in a live engine: opening, localizing, sizing to the text, closing, and the two
 * ways in which opening fails. The fixture installs a small text table with a button binder and
 * redirects resource loading to a template built in memory, so the dialog needs no asset file. A
 * test makes the canvas if it needs one, calls Create and then finds the open dialogs through
 * Dialogs.
 */
#include "framework/ui/message_box.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/nubo_utils.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/ui/button.h"
#include "host/ui/register.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace {

// The dialog's template as the game's is laid out, with a plain button on
// "confirm" bound through the services.
host::Json DialogTemplate() {
  auto rect = [](std::vector<float> size) { return host::Json{{"size", size}}; };
  // Stretched anchors with size 0 make the dialog and the viewport as large as their parents.
  // Content starts at 400 by 300; the 400 is the width the sizing test expects SetContent to keep.
  // "@title" has a row in TestServices, while "@hidden" has none and is switched off.
  return host::Json{
      {"name", "MessageBox"},
      {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
      {"children",
       {{{"name", "bg"}, {"components", {{{"type", "Image"}}}}},
        {{"name", "@title"}, {"components", {{{"type", "Text"}}}}},
        {{"name", "@hidden"}, {"active", false}, {"components", {{{"type", "Text"}}}}},
        {{"name", "ScrollView"},
         {"rect", rect({400, 300})},
         {"children",
          {{{"name", "Viewport"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
            {"children",
             {{{"name", "Content"},
               {"rect", rect({400, 300})},
               {"children",
                {{{"name", "Text"},
                  {"rect", rect({380, 280})},
                  {"components",
                   {{{"type", "Text"},
                     {"fontSize", 20},
                     {"verticalOverflow", "Overflow"}}}}}}}}}}}}}},
        {{"name", "confirm"},
         {"rect", {{"position", {0, -300}}, {"size", {200, 80}}}},
         {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}}}}};
}

class MessageBoxTest : public ::testing::Test {
 protected:
  // The engine member is already constructed when this body runs, which matters because
  // SetServices installs into the running engine.
  MessageBoxTest() {
    host::ui::RegisterUiComponents();
    MessageBox::SetServices(std::make_shared<TestServices>());
    NuboUtils::OverrideResourcesLoad(
        [](const std::string& path) -> std::shared_ptr<host::Resource> {
          // Just the dialog's own path resolves; another path loads as null. Each load builds a
          // new object tree.
          if (path != MessageBox::kTemplate) return nullptr;
          auto t = std::make_shared<host::Template>();
          t->path = path;
          t->root = host::BuildObjectTree(DialogTemplate(), path);
          return t;
        });
  }
  // This body runs before the engine member is destroyed, so the services are taken out while
  // their engine still exists.
  ~MessageBoxTest() override { MessageBox::SetServices(nullptr); }

  // Includes inactive dialogs, and gives an empty list when there is no canvas, so it can also be
  // called after a failed Create.
  std::vector<MessageBox*> Dialogs() {
    auto* canvas = engine.scenes().FindObject("Canvas");
    return canvas ? canvas->GetComponentsInChildren<MessageBox>(true) : std::vector<MessageBox*>{};
  }

  // One text row and the host's plain button.
  class TestServices : public MessageBoxServices {
   public:
    std::optional<std::string> Text(const std::string& key) override {
      if (key == "@title") return std::string("Terms of use");
      return std::nullopt;
    }
    bool BindClick(host::GameObject* object, std::function<void()> onClick) override {
      // A null object is answered like one without a button: false, which OnWake then logs.
      auto* button = object ? object->GetComponent<host::ui::Button>() : nullptr;
      if (!button) return false;
      button->onClick.AddListener(std::move(onClick));
      return true;
    }
  };

  host::Engine engine;
};

TEST_F(MessageBoxTest, OpensOnTheRootCanvasLocalizedAndFittedToItsText) {
  host::ui::testing::MakeCanvas();
  MessageBox::Create("Short");
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  auto* dialog = dialogs[0];
  EXPECT_EQ(dialog->gameObject()->parent()->name(), "Canvas");
  EXPECT_EQ(dialog->ccText_Text()->text(), "Short");
  auto text = [&](const char* name) {
    return dialog->gameObject()->Find(name)->GetComponent<host::ui::Text>()->text();
  };
  EXPECT_EQ(text("@title"), "Terms of use");
  // TestServices has no row for this key, so a visit to the label would have put "@hidden" here.
  EXPECT_EQ(text("@hidden"), "");  // switched off: left alone

  auto* content = dialog->ccContent_RectTransform();
  auto* label = dialog->ccText_Text();
  const float shortHeight = content->size().y;
  EXPECT_NEAR(shortHeight, label->preferredHeight() + 100, 1e-3);
  EXPECT_NEAR(content->size().x, 400, 1e-3);

  std::string longText;
  // Sixty lines at font size 20 need far more than the 300 units of the scroll view.
  for (int i = 0; i < 60; ++i) longText += "A line of the agreement\n";
  dialog->SetContent(longText);
  EXPECT_NEAR(content->size().y, label->preferredHeight() + 100, 1e-3);
  EXPECT_GT(content->size().y, 300);  // taller than the view: it scrolls
  EXPECT_NEAR(content->size().x, 400, 1e-3);
}

TEST_F(MessageBoxTest, ConfirmClosesOnlyItsOwnDialog) {
  host::ui::testing::MakeCanvas();
  MessageBox::Create("First");
  MessageBox::Create("Second");
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  // The second lies on top of the first.
  ASSERT_TRUE(host::ui::TapObject(engine, dialogs[1]->ccconfirm()));
  // Destruction is checked after a step, and the list is fetched anew because the old one still
  // holds a pointer to the closed dialog.
  engine.Step();
  dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->ccText_Text()->text(), "First");
}

TEST_F(MessageBoxTest, NoCanvasOrNoTemplateOpensNothing) {
  host::LogCapture log;
  MessageBox::Create("Nowhere to go");
  EXPECT_TRUE(log.Contains("no root canvas"));

  host::ui::testing::MakeCanvas();
  // Replaces the fixture's loader, so even the dialog's own path yields null and Create gets past
  // the canvas check but finds no template.
  NuboUtils::OverrideResourcesLoad([](const std::string&) { return nullptr; });
  MessageBox::Create("No template");
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_TRUE(log.Contains("message box not opened"));
}

}  // namespace
