#pragma once
// Story chapters: the opening dialogue's prefix and the chapter's tasks.
#include "core/config/config_table.h"
#include "core/config/task_template.h"

class StoryTemplate : public ConfigTable<StoryTemplate> {
 public:
  static constexpr std::string_view kTableName = "StoryTemplate";
  static const std::vector<ConfigColumn<StoryTemplate>>& Columns();

  std::string TalkActionGameIn;
  ConfigRef<TaskTemplate> TaskGroup;
  ConfigRefList<TaskTemplate> TaskGroupList;
};
