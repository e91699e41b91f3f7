/*
 * Plays a list of talk actions on the home scene, one row at a time. Filling turns a group name
 * into numbered keys; playing reads the head key into CurrentActionData and starts a timer for its
 * row's delay, and the timer's callback calls the scene method for the row's kind. The key stays
 * at the head until NextAction drops it and plays the one behind it. Sound rows and kinds without
 * a handler are moved on by the dispatch step itself. A fill starts nothing: a PopAction must
 * follow it.
 */
#include "home/talk_action_system.h"

#include "core/config/story_template.h"
#include "core/services/game_manager.h"
#include "framework/ui/debug_tool.h"
#include "framework/utils/running_engine.h"
#include "home/store_scene.h"
#include "host/log.h"

namespace {
void DebugLog(const std::string& text) {
  DebugTool::Instance()->Log(text);
}
}  // namespace

TalkActionSystem& TalkActionSystem::Instance() {
  return utils_host::RunningEngine("TalkActionSystem").Service<TalkActionSystem>();
}

// The rows are counted and the names built from the count, so table order does not matter and g_10
// comes after g_9. With rows g_1, g_2 and g_4 the count is 3 and the result is g_1, g_2, g_3: g_3
// has no row and g_4 is left out. A key without "_" counts as a whole, so a row "h" yields "h_1".
std::vector<std::string> TalkActionSystem::GroupKeys(const std::string& g) {
  std::vector<std::string> keys;
  if (g.empty()) return keys;
  int count = 0;
  for (const auto& [key, row] : TalkActionTemplate::Dic())
    if (key.substr(0, key.find('_')) == g) ++count;
  for (int i = 1; i <= count; ++i) keys.push_back(g + "_" + std::to_string(i));
  return keys;
}

void TalkActionSystem::Fill(const std::string& g) {
  ActionKeyList.clear();
  for (auto& key : GroupKeys(g)) {
    DebugLog(key);
    ActionKeyList.push_back(std::move(key));
  }
}

void TalkActionSystem::InitTalkActionList(const std::string& storyId) {
  auto story = StoryTemplate::Tem(storyId);
  if (!story) host::Log::Warning("TalkActionSystem: no story \"" + storyId + "\"");
  // An unknown story passes an empty group, which still clears the queue, so no keys of the
  // previous story remain.
  Fill(story ? story->TalkActionGameIn : std::string());
}

void TalkActionSystem::InitTaskTalkActionList(const TaskTemplate& tt) {
  DebugLog(tt.TaskStory);
  Fill(tt.TaskStory);
}

TalkActionData* TalkActionSystem::GetCurrentAction() {
  if (ActionKeyList.empty()) return nullptr;
  auto row = TalkActionTemplate::Tem(ActionKeyList.front());
  if (!row) return nullptr;
  // The kind is read before the row is moved away on the next line. The failed reads above return
  // before this, so the shared object keeps the last row it held.
  CurrentActionData.ActionType = static_cast<EnumTalkAction>(row->EnumActionType);
  CurrentActionData.TalkTemplate = std::move(row);
  return &CurrentActionData;
}

ConfigRef<TalkActionTemplate> TalkActionSystem::GetNextAction(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= ActionKeyList.size()) return nullptr;
  return TalkActionTemplate::Tem(ActionKeyList[static_cast<std::size_t>(index)]);
}

void TalkActionSystem::RemoveCurrentAction() {
  if (!ActionKeyList.empty()) ActionKeyList.erase(ActionKeyList.begin());
}

void TalkActionSystem::NextAction() {
  RemoveCurrentAction();
  if (ActionKeyList.empty()) host::Log::Info("事件结束1");
  PopAction();
}

void TalkActionSystem::PopAction() {
  if (ActionKeyList.empty()) return;
  auto* head = GetCurrentAction();
  if (!head) {
    // A malformed group (a gap in its numbers, a stray key with its prefix):
    // the key without a row is passed over so the story goes on.
    host::Log::Error("TalkActionSystem: the talk action \"" + ActionKeyList.front() +
                     "\" has no row; it is skipped");
    // NextAction calls back into PopAction; each round drops a key, so the recursion ends at a key
    // with a row or at an empty queue.
    NextAction();
    return;
  }
  // Each call takes a new number and its timer carries it. If call 1 is still waiting when call 2
  // is made, timer 1 finds LatestPop at 2 and does nothing.
  const unsigned pop = ++LatestPop;
  GameManager::Instance().DelayDoAction(
      head->TalkTemplate->Delay,
      [pop] {
        auto& queue = Instance();
        if (pop == queue.LatestPop) queue.Dispatch();
      },
      "delaydo");
}

void TalkActionSystem::Dispatch() {
  auto* home = StoreScene::Instance.get();
  // Row and kind are held in locals because a handler that moves the queue on can overwrite
  // CurrentActionData.
  const auto row = CurrentActionData.TalkTemplate;
  // The key is not dropped here, so without a built home the head stays queued.
  if (!home || !home->IsBuilt() || !row) return;
  const auto kind = CurrentActionData.ActionType;
  home->HideOrShowMainInfo(false);
  // PlaySound is left out because its own case plays the sound; otherwise it would be heard twice.
  if (row->Sound && kind != EnumTalkAction::PlaySound)
    GameManager::PlaySoundEffect(row->Sound->key);
  DebugLog(row->key + "***" + std::string(EnumName(kind)));
  using K = EnumTalkAction;
  switch (kind) {
    case K::StoryStart:
      home->ccGuideMaskPoint()->SetActive(false);
      home->StoryStart();
      break;
    case K::TalkAppear:
      home->TalkAppear();
      break;
    case K::TalkDisappear:
      home->TalkDisappear();
      break;
    case K::NpcHeadIn:
      home->NpcHeadIn();
      break;
    case K::PlaySound:
      if (row->Sound) GameManager::PlaySoundEffect(row->Sound->key);
      NextAction();
      break;
    case K::PlayEffect:
      home->PlayEffect();
      break;
    case K::CGIn:
      home->CGIn();
      break;
    case K::PlayAnimation:
      home->PlayAnimation();
      break;
    case K::ChangeBG:
      home->ChangeBG();
      break;
    case K::StoryEnd:
      home->StoryEnd();
      break;
    case K::InDecorate:
      home->InDecorate();
      break;
    case K::TextAnimation:
      home->TextAnimation();
      break;
    case K::SavePlayerWear:
      home->SavePlayerWear();
      break;
    case K::DeletePlayerWear:
      home->DeletePlayerWear();
      break;
    case K::SaveRoomKey:
      home->SaveRoomKey();
      break;
    case K::HideShowPlayer:
      home->HideShowPlayer();
      break;
    default:
      // ChangeExpression, PlaySpine and unknown kinds have no handler: the
      // row is passed over so the story does not stop there.
      host::Log::Warning("TalkActionSystem: the talk action \"" + row->key + "\" of kind " +
                         std::to_string(static_cast<int>(kind)) + " has no handler; it is skipped");
      NextAction();
      break;
  }
}
