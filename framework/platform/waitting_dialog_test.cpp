/*
 * Drives the overlay on a real engine, running time by hand and reading the canvas group's alpha
 * to see where a fade stands. A fade lasts 0.3 s, so the tests stop partway to see it under way
 * and run past it to see its end. The cases cover a full cycle in a paused game, a Show during a
 * fade-out and a Show after one.
 */
#include "framework/platform/waitting_dialog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/resources.h"
#include "host/scene.h"
#include "host/ui/canvas_group.h"
#include "host/ui/register.h"

namespace {

// The overlay as the game ships it (assets/Prefabs/WaittingDialog.prefab).
class WaittingDialogTest : public ::testing::Test {
 protected:
  WaittingDialogTest() {
    host::ui::RegisterUiComponents();
    host::Resources::ClearCache();
    engine_.scenes().RegisterScene("Other", host::Json::parse(R"({"objects": []})"));
  }
  // Needs a live overlay: instance() is dereferenced without a check.
  float alpha() const { return WaittingDialog::instance()->canvasGroup()->alpha(); }
  host::Engine engine_;
};

TEST_F(WaittingDialogTest, FadesInAndOutOnUnscaledTime) {
  WaittingDialog::Hide();  // nothing to hide
  EXPECT_EQ(WaittingDialog::instance(), nullptr);

  engine_.SetTimeScale(0);  // a paused game does not stop the overlay
  WaittingDialog::Show();
  auto* dialog = WaittingDialog::instance();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->canvasGroup(), nullptr);
  int groups = 0;
  // A second group would mean that OnWake missed the template's and added its own.
  for (auto& c : dialog->gameObject()->components())
    groups += dynamic_cast<host::ui::CanvasGroup*>(c.get()) != nullptr;
  EXPECT_EQ(groups, 1);  // the template's own
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_TRUE(dialog->canvasGroup()->blocksRaycasts());
  engine_.RunFor(0.15f);
  EXPECT_GT(alpha(), 0.2f);  // under way, on the tweens' default ease
  EXPECT_LT(alpha(), 0.95f);
  // 0.15 + 0.2 = 0.35 s, past the 0.3 s fade.
  engine_.RunFor(0.2f);
  EXPECT_FLOAT_EQ(alpha(), 1);

  // Kept across scene loads.
  engine_.scenes().LoadAsync("Other");
  engine_.RunFrames(3);
  ASSERT_EQ(WaittingDialog::instance(), dialog);

  WaittingDialog::Hide();
  engine_.RunFor(0.15f);
  EXPECT_GT(alpha(), 0.05f);
  EXPECT_LT(alpha(), 0.8f);
  engine_.RunFor(0.25f);
  EXPECT_EQ(WaittingDialog::instance(), nullptr);
  EXPECT_EQ(engine_.scenes().FindObject("WaittingDialog", true), nullptr);
}

TEST_F(WaittingDialogTest, ShowWhileFadingOutFadesBackWithTheSameOverlay) {
  WaittingDialog::Show();
  WaittingDialog::Show();
  auto* dialog = WaittingDialog::instance();
  engine_.RunFor(0.4f);
  WaittingDialog::Hide();
  engine_.RunFor(0.1f);
  float during = alpha();
  EXPECT_LT(during, 1);
  // Only 0.1 s of the 0.3 s fade-out has run, so the overlay still exists; Show finds it and drops
  // the fade that would have destroyed it.
  WaittingDialog::Show();
  engine_.RunFor(0.5f);
  ASSERT_EQ(WaittingDialog::instance(), dialog);
  EXPECT_FLOAT_EQ(alpha(), 1);
  // Counting the roots of all scenes shows that no repeated Show made a second overlay.
  int overlays = 0;
  for (auto* scene : engine_.scenes().allScenes())
    for (auto& root : scene->roots()) overlays += root->GetComponent<WaittingDialog>() != nullptr;
  EXPECT_EQ(overlays, 1);
}

TEST_F(WaittingDialogTest, ShowAfterTheFadeOutEndedMakesANewOverlay) {
  WaittingDialog::Show();
  engine_.RunFor(0.4f);
  WaittingDialog::Hide();
  // Run until the fade completes, but show again in that very frame.
  while (WaittingDialog::instance()) engine_.Step();
  // The slot is empty by now, and the new overlay must survive the old one's OnDestroyed.
  WaittingDialog::Show();
  engine_.RunFor(0.5f);
  ASSERT_NE(WaittingDialog::instance(), nullptr);
  EXPECT_FLOAT_EQ(alpha(), 1);
}

}  // namespace
