#include "core/app/core_components.h"

#include <gtest/gtest.h>

#include "core/app/testing/core_test_support.h"
#include "core/config/string_template.h"
#include "framework/ui/message_box.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace {

class CoreComponentsTest : public core_testing::CoreRun {};

// The framework's message box, with the game's template, texts and press
// button: it opens on the root canvas and its confirm button closes it.
TEST_F(CoreComponentsTest, TheMessageBoxClosesThroughTheGamesPressButton) {
  StartApp();
  auto* canvas = host::ui::testing::MakeCanvas();
  engine().Step();
  MessageBox::Create("The user agreement");
  auto* dialog = canvas->GetComponentInChildren<MessageBox>(true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ccText_Text()->text(), "The user agreement");
  EXPECT_EQ(MessageBox::GetServices()->Text("@4001"), StringTemplate::Tem("@4001")->text);
  EXPECT_FALSE(MessageBox::GetServices()->Text("@no-such-key").has_value());

  engine().Step();
  ASSERT_TRUE(host::ui::TapObject(engine(), dialog->ccconfirm()));
  engine().Step();
  EXPECT_EQ(canvas->GetComponentInChildren<MessageBox>(true), nullptr);
}

}  // namespace
