#pragma once
// Fixtures of the home scene's tests (header only): a run of the real home
// scene with a recording application object.
#include <gtest/gtest.h>

#include <string>

#include "core/app/testing/core_test_support.h"
#include "home/home_components.h"
#include "home/room_controller.h"
#include "home/store_scene.h"
#include "makeover/character.h"

namespace home_testing {

class HomeRun : public core_testing::CoreRun {
 protected:
  // The opening story counts as seen (tests of the story save another state).
  HomeRun() {
    RegisterHomeComponents();
    engine().prefs().SetString("StoryIdv1", "Player0101,1");
  }

  // Starts the application object and loads the home scene; false when
  // the controller did not come up.
  bool EnterHome(const std::string& appTag = "en_gp") {
    if (!app) app = StartApp(appTag);
    bool done = false;
    engine().scenes().LoadAsync("StoreScene", [&](bool) { done = true; });
    engine().Step();
    scene = StoreScene::Instance.get();
    return done && scene && scene->IsBuilt();
  }

  core_testing::RecordingApplication* app = nullptr;
  StoreScene* scene = nullptr;
};

}  // namespace home_testing
