/*
 * Gathers a fresh snapshot of progress from the game's shared instances and template tables, then
 * works out how many wins it takes to have won every level by walking the table from level 1.
 */
#include "app/player_bot_facts.h"

#include <cstdlib>
#include <set>
#include <string>

#include "core/config/level_template.h"
#include "core/config/story_template.h"
#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "home/talk_action_system.h"

BotFacts ReadGameFacts() {
  BotFacts facts;
  auto& queue = TalkActionSystem::Instance();
  if (!queue.ActionKeyList.empty()) facts.storyHead = queue.ActionKeyList.front();
  facts.tasksTotal = static_cast<int>(TaskTemplate::Dic().size());
  for (const auto& [key, story] : StoryTemplate::Dic())
    for (const auto& task : PlayerData::Instance().GetFinisTasks(key))
      if (!task.empty()) ++facts.tasksDone;
  facts.openPopups = GameManager::Instance().InOpenUI.Count();
  // The levels in the order a player wins them: the next one, or the row's jump.
  const auto& levels = LevelTemplate::Dic();
  std::set<std::string> won;
  int wins = 0;
  // A jump may lead back to a level already won, so wins counts every play while the set holds
  // distinct levels. Levels 1 to 3 without jumps give 3; the cap ends a circle that never covers
  // the table.
  for (std::string at = "1"; levels.Contains(at) && won.size() < levels.size() && wins < 10000;
       ++wins) {
    won.insert(at);
    const auto& jump = LevelTemplate::Tem(at)->JumpLevel;
    at = !jump.empty() ? jump : std::to_string(std::atoi(at.c_str()) + 1);
  }
  facts.winsForEveryLevel = won.size() == levels.size() ? wins : 0;
  return facts;
}
