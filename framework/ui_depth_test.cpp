/*
 * Checks both ways of applying an order, each in a fresh engine: the canvas route through the
 * component's first frame and a second refresh, the renderer route through a direct Refresh.
 */
#include "framework/ui_depth.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/render/renderer.h"
#include "host/ui/canvas.h"

namespace {

using host::GameObject;

TEST(UIDepth, InterfaceGetsAnOverridingCanvasWithARaycaster) {
  host::Engine engine;
  auto* popup = GameObject::Create("UIGame");
  auto* depth = popup->AddComponent<Gui::UIDepth>();
  // Set before the first Step, because the order is applied when the component's first frame
  // refreshes it.
  depth->order = 100;
  engine.Step();  // refreshed before its first frame
  auto* canvas = popup->GetComponent<host::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 100);
  EXPECT_NE(popup->GetComponent<host::ui::GraphicRaycaster>(), nullptr);
  // Refreshing again reuses them.
  depth->order = 5;
  depth->Refresh();
  // The canvas found earlier is still the single one and has taken the new order.
  EXPECT_EQ(popup->GetComponentsInChildren<host::ui::Canvas>().size(), 1u);
  EXPECT_EQ(canvas->sortingOrder(), 5);
}

TEST(UIDepth, EffectsSetEveryActiveRendererBelow) {
  host::Engine engine;
  auto* effect = GameObject::Create("Effect");
  auto* a = effect->AddComponent<host::Renderer>();
  auto* child = GameObject::Create("Child", effect);
  auto* b = child->AddComponent<host::Renderer>();
  auto* hidden = GameObject::Create("Hidden", effect);
  auto* c = hidden->AddComponent<host::Renderer>();
  // Deactivated before the refresh, so the search for renderers passes it by.
  hidden->SetActive(false);
  // Sits on the same object as the first renderer, which shows that the root is included as well
  // as its children.
  auto* depth = effect->AddComponent<Gui::UIDepth>();
  depth->isUI = false;
  depth->order = 7;
  depth->Refresh();
  EXPECT_EQ(a->sortingOrder, 7);
  EXPECT_EQ(b->sortingOrder, 7);
  EXPECT_EQ(c->sortingOrder, 0);  // inactive ones are left as they are
  EXPECT_EQ(effect->GetComponent<host::ui::Canvas>(), nullptr);
}

}  // namespace
