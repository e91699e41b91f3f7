// Every story and task story of the shipped talk-action tables, in the
// default channel and in each channel with its own table, played on the real
// home scene through the real balloon, call and chat views: a player taps
// whatever the story offers on top (the first answer where there are
// answers) until the group's last row is reached.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "core/config/talk_action_template.h"
#include "home/bubble_choose_button.h"
#include "home/talk_action_system.h"
#include "home/testing/home_fixture.h"
#include "host/assets_path.h"
#include "host/engine.h"
#include "host/scene.h"
#include "host/ui/button.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_system.h"

namespace {

// The story's tap targets, most wanted first; an answer comes before all.
const char* const kStoryTaps[] = {"Button_Bubble", "Button_Click", "Button_NextAction",
                                  "ButtonHelp"};

bool Below(const host::GameObject* o, const host::GameObject* root) {
  for (auto* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The story button a player would tap now: active, interactable, and on top
// at its centre. Null while the story offers none.
host::GameObject* StoryTap(host::Engine& engine) {
  std::vector<host::ui::Button*> buttons;
  for (auto* s : engine.scenes().allScenes())
    for (const auto& root : s->roots())
      if (root->activeInHierarchy())
        for (auto* b : root->GetComponentsInChildren<host::ui::Button>()) buttons.push_back(b);
  auto onTop = [&](host::ui::Button* b) {
    if (!b->IsInteractable()) return false;
    auto at = host::ui::ScreenCenterOf(engine, b->gameObject());
    return Below(host::ui::UiSystem::Of(engine).Raycast(at), b->gameObject());
  };
  for (auto* b : buttons)
    if (b->gameObject()->GetComponent<BubbleChooseButton>() && onTop(b)) return b->gameObject();
  for (const char* name : kStoryTaps)
    for (auto* b : buttons)
      if (b->gameObject()->name() == name && onTop(b)) return b->gameObject();
  return nullptr;
}

const char* const kChannels[] = {"en_gp",  "cn_mi",   "cn_mmy",  "cn_233",   "cn_vivo", "cn_oppo",
                                 "cn_mao", "cn_hykb", "cn_4399", "cn_vqmmy", "cn_vq233"};

struct Walked {
  std::string appTag, group;
  friend void PrintTo(const Walked& w, std::ostream* os) { *os << w.appTag << " " << w.group; }
};

// Every (channel, group) of the shipped tables: each channel's own table
// file, read as the game picks it, its groups the key text before "_".
std::vector<Walked> Cases() {
  std::vector<Walked> cases;
  for (const char* tag : kChannels) {
    auto channel = ConfigManager::ChannelTagOf(tag).value_or("");
    auto name = ConfigManager::ResourceName(TalkActionTemplate::kTableName, channel, "english");
    std::ifstream in(host::AssetsRoot() / ConfigManager::kResourceFolder / (name + ".txt"));
    std::set<std::string> groups;
    for (std::string line; std::getline(in, line);) {
      auto key = line.substr(0, line.find("%^%"));
      if (key.find('_') != std::string::npos) groups.insert(key.substr(0, key.find('_')));
    }
    for (const auto& g : groups) cases.push_back({tag, g});
  }
  return cases;
}

class StoryWalk : public home_testing::HomeRun, public ::testing::WithParamInterface<Walked> {
 protected:
  void SetUp() override {
    engine().prefs().SetString("Guidev1", "Guide_MainTask,Guide_PlayGame,Guide_SecondTask");
    ASSERT_TRUE(EnterHome(GetParam().appTag));
  }
};

TEST_P(StoryWalk, TheStoryReachesItsEndTappedAsAPlayerTaps) {
  const auto& [appTag, g] = GetParam();
  EXPECT_EQ(ConfigManager::Tag(), ConfigManager::ChannelTagOf(appTag).value_or(""));
  auto& queue = TalkActionSystem::Instance();
  const auto keys = TalkActionSystem::GroupKeys(g);
  ASSERT_FALSE(keys.empty());
  bool talks = false;
  for (const auto& key : keys)
    if (auto row = TalkActionTemplate::Tem(key); row && row->EnumActionType == 2) talks = true;
  queue.ActionKeyList = keys;
  queue.PopAction();
  // Two minutes of frames, a look at the screen every tenth of a second
  // (a tap runs the frames of its press and release).
  int taps = 0;
  bool ended = false;
  for (int frame = 0; frame < 120 * 60 && !ended; ++frame) {
    ended = !queue.ActionKeyList.empty() && queue.ActionKeyList.front() == keys.back();
    if (auto* target = frame % 6 == 0 ? StoryTap(engine()) : nullptr) {
      taps += host::ui::TapObject(engine(), target);
      continue;
    }
    engine().Step();
  }
  EXPECT_TRUE(ended) << "the story stopped at "
                     << (queue.ActionKeyList.empty() ? "an empty queue"
                                                     : queue.ActionKeyList.front());
  // A story with talk rows waits for taps: a walk without one played nothing.
  if (talks) {
    EXPECT_GT(taps, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, StoryWalk, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return info.param.appTag + "_" + info.param.group;
});

}  // namespace
