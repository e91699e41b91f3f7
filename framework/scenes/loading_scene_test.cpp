/*
 * Runs scene switches on a real engine and checks which scene is active, in what order scenes
 * load, and which requests are dropped, queued or carried out. GotoScene adds the transition
 * scene, whose component loads the blank scene, waits 2.0 s and loads the target; the tests
 * therefore run 2.1 s or more to see a switch end, and less to look inside one. The last test
 * covers scene modes, which run as states of a controller's machine.
 */
#include "framework/scenes/loading_scene.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/framework_components.h"
#include "framework/scenes/scene_base.h"
#include "host/engine.h"
#include "host/frame_slot.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/scene.h"
#include "host/testing/test_support.h"
#include "host/ui/graphic.h"
#include "host/ui/register.h"
#include "host/ui/texture_preparation.h"
#include "host/ui/ui_system.h"

namespace {

class SceneSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameworkComponents();
    // Names are kept in load order, transition and blank scenes included, so counting
    // "LoadingScene" counts the switches.
    engine.scenes().onSceneLoaded = [this](const std::string& n) { loads.push_back(n); };
  }
  host::Engine engine;
  std::vector<std::string> loads;
};

TEST_F(SceneSwitch, PassesThroughTheBlankSceneAndWaitsTwoSeconds) {
  auto text = host::Resources::Load<host::TextAsset>("Scenes/StoreScene");  // held: survives
  LoadingScene::GotoScene("StoreScene", "LoadingScene");
  EXPECT_TRUE(LoadingScene::Loading);
  EXPECT_EQ(LoadingScene::NextScene, "StoreScene");
  EXPECT_NE(engine.scenes().FindObject("LoadingScene"), nullptr);  // added at once
  engine.Step();
  EXPECT_EQ(loads, (std::vector<std::string>{"LoadingScene", "LoadingBlankScene"}));
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingBlankScene");
  // Stops 0.1 s short of the 2.0 s wait; the next run brings the total to 2.1 s.
  engine.RunFor(1.9f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingBlankScene");
  engine.RunFor(0.2f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "StoreScene");
  EXPECT_FALSE(LoadingScene::Loading);
  engine.Step();
  EXPECT_EQ(engine.scenes().FindObject("LoadingScene"), nullptr);  // the transition went
}

TEST_F(SceneSwitch, RequestsDuringASwitchAreIgnored) {
  LoadingScene::GotoScene("StoreScene", "LoadingScene");
  // Loading was set inside the first call, before a frame ran, and the target has not begun
  // loading, so this request is dropped and not queued.
  LoadingScene::GotoScene("GameScene", "LoadingScene");  // same frame
  engine.RunFor(1.0f);
  LoadingScene::GotoScene("GameScene", "LoadingScene");  // mid-switch
  engine.RunFor(2.0f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "StoreScene");
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "LoadingScene"), 1);
  LoadingScene::GotoScene("GameScene", "LoadingScene");  // after it: carried out
  engine.RunFor(2.5f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "GameScene");
}

// The puzzle's atlases are asked for while the transition shows (a window's
// renderer uploads them then); a switch to another scene asks for nothing.
TEST_F(SceneSwitch, ThePuzzlesAtlasesAreMadeReadyDuringTheTransition) {
  host::ui::RegisterUiComponents();
  host::Log::SetMuted(true);  // the scenes' own components are not registered here
  auto& preparation = host::ui::TexturePreparation::Of(engine);
  LoadingScene::GotoScene("StoreScene", "LoadingScene");
  engine.RunFor(2.5f);
  EXPECT_EQ(preparation.waiting(), 0u);
  LoadingScene::GotoScene("GameScene", "LoadingScene");
  // Well inside the 2.0 s wait: the atlases are asked for before it starts.
  engine.RunFor(0.5f);
  std::vector<std::shared_ptr<host::ui::Texture>> asked;
  while (auto texture = preparation.Next()) asked.push_back(texture);
  // Compared by pointer below: loading the atlas again has to give the same texture that the
  // transition, which still holds its atlases, asked for.
  auto tiles = host::ui::LoadAtlas("UI/Tiles");
  ASSERT_TRUE(tiles && tiles->texture);
  EXPECT_NE(std::find(asked.begin(), asked.end(), tiles->texture), asked.end());
  host::Log::SetMuted(false);
}

// The arriving scene loads, is laid out and drawn (its texts made) in a frame
// whose picture the transition still covers; the first frame that shows it
// draws nothing new.
TEST_F(SceneSwitch, TheArrivingScenesFirstFrameIsDrawnUnderTheTransition) {
  host::ui::RegisterUiComponents();
  host::Log::SetMuted(true);  // the transition's animators are not registered here
  engine.scenes().RegisterScene("Arrival", host::Json::parse(R"({"objects": [{"name": "Canvas",
          "components": [{"type": "Canvas"}], "children": [{"name": "Backdrop",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          "components": [{"type": "Image"}]}]}]})"));
  auto& ui = host::ui::UiSystem::Of(engine);
  struct Picture {
    bool arrived = false;
    bool transitionOnTop = false;
  };
  std::vector<Picture> pictures;
  // Looks at each rendered frame. The last item of the draw list is the one on top, and the climb
  // to its root object tells whether it belongs to the transition.
  engine.AddHook(host::FrameSlot::Render, [&] {
    const auto items = ui.drawList();
    Picture p{engine.scenes().activeSceneName() == "Arrival"};
    if (items.size() > 0) {
      const host::GameObject* o = items[items.size() - 1].graphic->gameObject();
      while (o->parent()) o = o->parent();
      p.transitionOnTop = o->name() == "LoadingScene";
    }
    pictures.push_back(p);
  });
  LoadingScene::GotoScene("Arrival", "LoadingScene");
  engine.RunFor(2.5f);
  host::Log::SetMuted(false);
  // The transition is destroyed at the end of the frame in which it finds the target loaded, so it
  // still covers that one picture and is missing from the next.
  const auto first =
      std::find_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.arrived; });
  ASSERT_NE(first, pictures.end());
  // Makes first + 1 valid to read below.
  ASSERT_NE(first + 1, pictures.end());
  EXPECT_TRUE(first->transitionOnTop) << "the arrival's first frame is covered";
  EXPECT_FALSE((first + 1)->transitionOnTop) << "and the next one shows it";
}

// A scene that asks for another one as it wakes (a level it cannot build).
class LeaveAtWake : public host::Component {
 public:
  HOST_COMPONENT(LeaveAtWake)
  void OnWake() override { LoadingScene::GotoScene("StoreScene", "LoadingScene"); }
};

TEST_F(SceneSwitch, TheArrivingScenesOwnRequestIsCarriedOutAfterTheSwitch) {
  host::ComponentRegistry::Register<LeaveAtWake>();
  engine.scenes().RegisterScene("Refused", host::Json::parse(R"({"objects": [{"name": "Controller",
          "components": [{"type": "LeaveAtWake"}]}]})"));
  LoadingScene::GotoScene("Refused", "LoadingScene");
  // The request made in OnWake arrives once the target has begun loading, so it is queued with its
  // transition's name. The end of the first switch clears the flags and then starts the queued
  // one.
  engine.RunFor(2.1f);
  ASSERT_NE(std::find(loads.begin(), loads.end(), "Refused"), loads.end());
  EXPECT_TRUE(LoadingScene::Loading);                    // the second switch runs
  LoadingScene::GotoScene("GameScene", "LoadingScene");  // a tap during it: ignored
  engine.RunFor(2.5f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "StoreScene");
  EXPECT_FALSE(LoadingScene::Loading);
  // One transition for Refused and one for StoreScene.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "LoadingScene"), 2);
  engine.RunFor(3);
  EXPECT_EQ(engine.scenes().activeSceneName(), "StoreScene");  // nothing was left queued
}

TEST_F(SceneSwitch, TheWaitCountsScaledTime) {
  LoadingScene::GotoScene("GameScene", "LoadingScene");
  engine.SetTimeScale(0);
  // Frames pass but scaled time does not: the blank scene still loads, while the 2.0 s wait stands
  // still.
  engine.RunFor(10);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingBlankScene");
  engine.SetTimeScale(1);
  engine.RunFor(2.1f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "GameScene");
}

TEST_F(SceneSwitch, AFailedLoadDoesNotBlockLaterSwitches) {
  host::LogCapture log;
  LoadingScene::GotoScene("NoSuchScene", "LoadingScene");
  // A load that fails still has to count as done, or the sequence would wait forever and Loading
  // would stay set.
  engine.RunFor(2.5f);
  EXPECT_FALSE(LoadingScene::Loading);
  EXPECT_TRUE(log.ContainsError("scene not found: NoSuchScene"));
  // This fails before a transition exists, so GotoScene itself has to clear Loading.
  LoadingScene::GotoScene("StoreScene", "NoTransition");
  EXPECT_FALSE(LoadingScene::Loading);
  LoadingScene::GotoScene("StoreScene", "LoadingScene");
  engine.RunFor(2.5f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "StoreScene");
}

TEST_F(SceneSwitch, TheBlankSceneReleasesUnreferencedResources) {
  host::Resources::RegisterLoader("test-only", [](const std::string& path) {
    return path == "Test/Loose" ? std::make_shared<host::Resource>() : nullptr;
  });
  // The cache keeps the resource although the result is dropped; it goes when the blank scene's
  // first frame unloads what is unused.
  host::Resources::Load("Test/Loose");  // nothing holds it
  ASSERT_TRUE(host::Resources::IsCached("Test/Loose"));
  LoadingScene::GotoScene("StoreScene", "LoadingScene");
  engine.RunFrames(3);
  EXPECT_FALSE(host::Resources::IsCached("Test/Loose"));
}

// Does without the fixture, because the first engine must end while its switch is under way and a
// second one must start after it.
TEST(SceneSwitchEnd, AnEngineEndingMidSwitchLeavesTheNextOneFree) {
  RegisterFrameworkComponents();
  {
    host::Engine other;
    LoadingScene::GotoScene("StoreScene", "LoadingScene");
    other.Step();
    EXPECT_TRUE(LoadingScene::Loading);
    EXPECT_EQ(LoadingScene::NextScene.Get(), "StoreScene");
  }
  // The switch's state belongs to the running engine, so without one the fields read their
  // defaults.
  EXPECT_FALSE(LoadingScene::Loading);  // no engine runs
  host::Engine next;
  EXPECT_FALSE(LoadingScene::Loading);
  EXPECT_EQ(LoadingScene::NextScene.Get(), "");
  LoadingScene::GotoScene("StoreScene", "LoadingScene");
  EXPECT_TRUE(LoadingScene::Loading);
}

// Scene modes.
class Controller : public SceneBase {
 public:
  HOST_COMPONENT(Controller)
};

class PlayMode : public SceneModeProxy<Controller> {
 public:
  HOST_COMPONENT(PlayMode)
  int updates = 0;
  void OnModeUpdate(LiteFSMState&) override { ++updates; }
};

TEST(SceneModes, ProxiesAreStatesOfTheControllersMachine) {
  host::Engine engine;
  auto* c = host::GameObject::Create("C")->AddComponent<Controller>();
  auto* mode = c->AddSceneModeProxy<PlayMode, Controller>();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->Main, c);
  EXPECT_EQ(mode->gameObject()->name(), "PlayMode");
  EXPECT_FALSE(mode->IsRunning);
  // Only a request: the step below enters the mode, and its updates begin with the tick after
  // that.
  c->SwitchSceneMode<PlayMode>();
  engine.Step();  // entered, no update this tick
  EXPECT_TRUE(mode->IsRunning);
  EXPECT_EQ(mode->updates, 0);
  engine.RunFrames(3);
  EXPECT_EQ(mode->updates, 3);

  // A controller of another type than the proxy expects, so adding the mode to it must give null.
  class Other : public SceneBase {
   public:
    HOST_COMPONENT(Other)
  };
  host::LogCapture log;
  auto* o = host::GameObject::Create("O")->AddComponent<Other>();
  EXPECT_EQ((o->AddSceneModeProxy<PlayMode, Controller>()), nullptr);
}

}  // namespace
