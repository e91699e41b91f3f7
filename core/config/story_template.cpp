/*
 * Binds a chapter's dialogue prefix as text and its TaskGroup column to a task reference and a
 * task list.
 */
#include "core/config/story_template.h"

const std::vector<ConfigColumn<StoryTemplate>>& StoryTemplate::Columns() {
  using T = StoryTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("TalkActionGameIn", &T::TalkActionGameIn),
      ConfigCell("TaskGroup", &T::TaskGroup, &T::TaskGroupList),
  };
  return columns;
}
