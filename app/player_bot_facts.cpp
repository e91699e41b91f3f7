#include "app/player_bot_facts.h"

#include "core/config/story_template.h"
#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "home/talk_action_system.h"
#include "puzzle/game_scene.h"

BotFacts ReadGameFacts() {
  BotFacts facts;
  auto& queue = TalkActionSystem::Instance();
  if (!queue.ActionKeyList.empty()) facts.storyHead = queue.ActionKeyList.front();
  facts.tasksTotal = static_cast<int>(TaskTemplate::Dic().size());
  for (const auto& [key, story] : StoryTemplate::Dic())
    for (const auto& task : PlayerData::Instance().GetFinisTasks(key))
      if (!task.empty()) ++facts.tasksDone;
  facts.openPopups = GameManager::Instance().InOpenUI.Count();
  if (auto* level = GameScene::Instance.get()) facts.levelOver = level->IsGameOver;
  return facts;
}
