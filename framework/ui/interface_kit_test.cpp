/*
 * Tests the framework's interface helpers on a live engine: atlas sprites and their caching,
 * pointer events relayed by TesselEvent, the curve of XOffsetFly, the timed objects AutoDestory
 * and Tips, and the DebugTool switch. Two fixtures hold the shared setup, one with temporary asset
 * files and one with a canvas and a relay that logs its events by name. The timed tests drive the
 * clock with RunFor and watch weak handles, which turn empty once the object is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/ui/auto_destory.h"
#include "framework/ui/debug_tool.h"
#include "framework/ui/helpers.h"
#include "framework/ui/tessel_atlas.h"
#include "framework/ui/tessel_event.h"
#include "framework/ui/tips.h"
#include "framework/ui/x_offset_fly.h"
#include "framework/utils/kivo_helper.h"
#include "host/image/image.h"
#include "host/log.h"
#include "host/testing/test_support.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace {

// The framework's helper classes share the empty base.
static_assert(std::is_base_of_v<Helpers, KivoHelper>);

using host::GameObject;
using host::Vec2;
using host::Vec3;
namespace ui = host::ui;

// Encodes an opaque white picture: four bytes a pixel, all 255. The width is widened first so the
// product is computed as size_t.
std::string Png(int w, int h) {
  host::image::Bitmap b{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)};
  auto bytes = *host::image::EncodePng(b);
  return std::string(bytes.begin(), bytes.end());
}

struct AtlasTest : ::testing::Test {
  host::Engine engine;
  host::testing::TempAssets assets;
  AtlasTest() { ui::RegisterUiComponents(); }
};

TEST_F(AtlasTest, SpritesComeFromTheAtlasOfTheirTypeOnceEach) {
  assets.Write("UI/Tiles.png", Png(64, 64));
  assets.Write("UI/Tiles.atlas.json",
               R"({"sprites": {"t1": [0, 0, 32, 32], "t2": [32, 0, 32, 32]}})");
  auto first = TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "t1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "t1");
  EXPECT_EQ(TesselAtlas::AtlasPath(TesselAtlas::AtlasType::DressUpIcon), "UI/DressUpIcon");
  // The atlas stays loaded: its files and the resource cache can go.
  std::filesystem::remove(assets.path() / "UI/Tiles.atlas.json");
  host::Resources::ClearCache();
  // Compares the shared pointers, so this must be the very same sprite object and not an equal one
  // loaded again.
  EXPECT_EQ(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "t1"), first);
  EXPECT_TRUE(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "t2"));
  host::LogCapture capture;
  EXPECT_EQ(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "nope"), nullptr);
  EXPECT_TRUE(capture.ContainsError("nope"));
  // Cleared so that the second request for the same name is judged by its own log lines alone.
  capture.Clear();
  EXPECT_EQ(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "nope"), nullptr);
  EXPECT_TRUE(capture.Lines().empty());  // the missing sprite is remembered
}

TEST(AtlasRuns, EachEngineLoadsTheAtlasAfresh) {
  ui::RegisterUiComponents();
  host::testing::TempAssets assets;
  assets.Write("UI/Tiles.png", Png(64, 64));
  assets.Write("UI/Tiles.atlas.json", R"({"sprites": {"t1": [0, 0, 32, 32]}})");
  // Held beyond the first engine's life, so the old sprite's address cannot be reused and the
  // comparison at the end really tells two objects apart.
  std::shared_ptr<host::ui::Sprite> first;
  {
    host::Engine run;
    first = TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "t1");
    ASSERT_TRUE(first);
  }
  host::Engine next;
  auto again = TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, "t1");
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);  // not the last run's sprite
}

TEST_F(AtlasTest, AMissingAtlasFailsEveryRequestWithoutCrashing) {
  host::LogCapture capture;
  EXPECT_EQ(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Half, "a"), nullptr);
  EXPECT_TRUE(capture.ContainsError("UI/Half"));
  // Added later, it is still not looked for again within the run.
  assets.Write("UI/Half.png", Png(8, 8));
  assets.Write("UI/Half.atlas.json", R"({"sprites": {"a": [0, 0, 8, 8]}})");
  capture.Clear();
  EXPECT_EQ(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Half, "a"), nullptr);
  // Unlike a missing sprite in a loaded atlas, which is reported once, a missing atlas is reported
  // again on each request.
  EXPECT_TRUE(capture.ContainsError("UI/Half"));
}

struct TesselEventTest : ::testing::Test {
  host::Engine engine;
  GameObject* canvas = ui::testing::MakeCanvas();
  TesselEvent* relay = nullptr;
  std::vector<std::string> log;
  TesselEventTest() {
    auto* layer = ui::testing::MakeStretch("EventLayer", canvas);
    layer->AddComponent<ui::Image>();
    relay = layer->AddComponent<TesselEvent>();
    // Makes a listener that appends its name to log; the names are string literals, so keeping
    // only the pointer is enough.
    auto note = [this](const char* what) {
      return [this, what](TesselEvent::PointerEventData&) { log.push_back(what); };
    };
    relay->onPointerDown.AddListener(note("down"));
    relay->onPointerUp.AddListener(note("up"));
    relay->onClick.AddListener(note("click"));
    relay->onBeginDrag.AddListener(note("begin"));
    relay->onDrag.AddListener(note("drag"));
    relay->onEndDrag.AddListener(note("end"));
    relay->onPointerDownWithSender.AddListener(
        [this](TesselEvent::PointerEventData&, TesselEvent* sender) {
          log.push_back(sender == relay ? "sender" : "other");
        });
  }
};

TEST_F(TesselEventTest, ATapIsAClickAndADragIsNot) {
  ui::TapAt(engine, {100, 100});
  // One press gives two entries, as the plain listener runs before the one with the sender; the
  // click follows the release.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "sender", "up", "click"}));
  log.clear();
  ui::DragFromTo(engine, {100, 100}, {400, 100}, 3);
  // Three steps give three drag entries after a single begin. The release comes before the end of
  // the drag, and no click is raised.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "sender", "begin", "drag", "drag", "drag", "up",
                                           "end"}));
  EXPECT_TRUE(relay->mIsMoved);
}

TEST_F(TesselEventTest, OtherButtonsRaiseNothing) {
  ui::TapAt(engine, {100, 100}, ui::PointerButton::Right);
  ui::TapAt(engine, {100, 100}, ui::PointerButton::Middle);
  EXPECT_TRUE(log.empty());
  // Listeners added at run time stay with the original, so a cloned relay starts with none.
  auto* copy = GameObject::Clone(*relay->gameObject(), canvas);
  EXPECT_EQ(copy->GetComponent<TesselEvent>()->onClick.listenerCount(), 0u);
}

TEST(XOffsetFly, BezierPassesThroughItsEnds) {
  Vec3 p0{0, 0, 0}, p1{10, 20, 4}, p2{40, 0, 8};
  EXPECT_EQ(XOffsetFly::BezierFly(p0, p1, p2, 0), p0);
  EXPECT_EQ(XOffsetFly::BezierFly(p0, p1, p2, 1), p2);
  // Halfway the weights are 0.25, 0.5 and 0.25: x is 0.5 * 10 + 0.25 * 40 = 15. At 2 they are 1,
  // -4 and 4, which gives x = -40 + 160 = 120.
  EXPECT_EQ(XOffsetFly::BezierFly(p0, p1, p2, 0.5f), (Vec3{15, 10, 4}));
  EXPECT_EQ(XOffsetFly::BezierFly(p0, p1, p2, 2), (Vec3{120, -80, 16}));  // not clamped
}

TEST(SelfDestroying, AutoDestoryWaitsForStartLifeAndScaledTime) {
  host::Engine engine;
  auto* effect = GameObject::Create("Effect");
  auto* ad = effect->AddComponent<AutoDestory>();
  ad->LifeTime = 0.5f;
  // Far longer than LifeTime, yet nothing is counted before StartLife is set.
  engine.RunFor(2);
  EXPECT_FALSE(effect->pendingDestroy());
  host::Handle<GameObject> h(effect);
  ad->StartLife = true;
  // Leaves about 0.1 of the 0.5 seconds, which the next 0.2 use up.
  engine.RunFor(0.4f);
  EXPECT_TRUE(h);
  engine.RunFor(0.2f);
  EXPECT_FALSE(h);
}

TEST(SelfDestroying, ToastShowsItsTextForAboutASecondOfScaledTime) {
  host::Engine engine;
  auto* canvas = ui::testing::MakeCanvas();
  auto* toast = ui::testing::MakeRect("Tips", canvas, {}, {200, 50});
  auto* text = ui::testing::MakeRect("Text", toast, {}, {200, 50})->AddComponent<ui::Text>();
  auto* tips = toast->AddComponent<Tips>();
  tips->Show("No lives left");
  EXPECT_EQ(text->text(), "No lives left");
  host::Handle<GameObject> h(toast);
  // At half speed 1.5 seconds count as 0.75, so the toast is still there; 0.6 more bring it to
  // 1.05 and it is gone.
  engine.SetTimeScale(0.5f);
  engine.RunFor(1.5f);
  EXPECT_TRUE(h);
  engine.RunFor(0.6f);
  EXPECT_FALSE(h);
  auto* frozen = GameObject::Create("Frozen");
  frozen->AddComponent<Tips>();
  host::Handle<GameObject> f(frozen);
  // With the time scale at 0 no scaled time passes, so the toast outlives any wait.
  engine.SetTimeScale(0);
  engine.RunFor(5);
  EXPECT_TRUE(f);
}

TEST(DebugTool, PrintsOnlyWhileSwitchedOnAndEachRunStartsSilent) {
  // Has to come before the engine is made: without a running one there is no instance to return.
  EXPECT_THROW(DebugTool::Instance(), std::logic_error);
  auto engine = std::make_unique<host::Engine>();
  auto* tool = DebugTool::Instance();
  EXPECT_EQ(tool, DebugTool::Instance());
  host::LogCapture capture;
  tool->Log("quiet");
  tool->LogError("quiet error");
  EXPECT_TRUE(capture.Lines().empty());
  tool->StartPrint = true;
  tool->Log("loud");
  tool->LogError("loud error");
  tool->StartPrint = false;
  EXPECT_TRUE(capture.Contains("loud"));
  EXPECT_TRUE(capture.ContainsError("loud error"));
  // Left on deliberately, so that the false read from the next engine can only come from a new
  // tool. The pointer tool belongs to the first run and is not used after the reset.
  tool->StartPrint = true;
  engine.reset();
  host::Engine next;
  EXPECT_FALSE(DebugTool::Instance()->StartPrint);
}

}  // namespace
