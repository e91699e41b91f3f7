#pragma once
// The story queue: the keys of one action group of the talk-action table
// (a story's or a task's), played from the head. PopAction waits the head
// row's Delay and then dispatches it to the home scene's handler for its
// kind; the handlers and the talk views advance the queue with NextAction
// when their step is done. The queue belongs to the running engine and
// outlives every scene switch: the home scene finds it as it left it.
//
// A group g holds the keys g_1 .. g_N, where N counts the table's keys whose
// text before the first "_" is g (so the rows must be numbered without gaps).
//
// Main thread only.
#include <string>
#include <vector>

#include "core/config/config_table.h"
#include "core/config/talk_action_template.h"
#include "core/config/task_template.h"
#include "home/talk_action_data.h"

class TalkActionSystem {
 public:
  // The queue of the running engine, made empty on first use.
  static TalkActionSystem& Instance();

  // Replaces the queue with the action group of that story (none when the
  // story has no row).
  void InitTalkActionList(const std::string& storyId);
  // Replaces the queue with the group named by the task's TaskStory.
  void InitTaskTalkActionList(const TaskTemplate& tt);
  // The head's kind and row, in the one object every read reuses; null on
  // an empty queue or a head without a row.
  TalkActionData* GetCurrentAction();
  // The row at queue position index (0 is the head), or null.
  ConfigRef<TalkActionTemplate> GetNextAction(int index) const;
  // Drops the head key (nothing on an empty queue).
  void RemoveCurrentAction();
  // Drops the head key and plays the new head.
  void NextAction();
  // Plays the head: after its row's Delay the dispatch step runs it. Only
  // the latest call dispatches: a wait still running when the queue moves on
  // or is replaced (and played again) is dropped, so no row runs twice.
  void PopAction();

  // The keys of the queue; index 0 is the head.
  std::vector<std::string> ActionKeyList;

  // The keys of group g in the table, in play order.
  static std::vector<std::string> GroupKeys(const std::string& g);

 private:
  void Fill(const std::string& g);
  // Runs the head row read last, once its delay has passed.
  void Dispatch();

  TalkActionData CurrentActionData;
  unsigned LatestPop = 0;
};
