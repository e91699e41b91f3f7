/*
 * Binds the columns of "TaskTemplate" to the members of its row class. A ConfigCell with two
 * members ties one column to both a single reference and a list of the same row type.
 */
#include "core/config/task_template.h"

const std::vector<ConfigColumn<TaskTemplate>>& TaskTemplate::Columns() {
  using T = TaskTemplate;
  // Built on the first call and shared by later ones, so the returned reference stays valid
  // between calls.
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("TaskStory", &T::TaskStory),
      ConfigCell("TaskGroup", &T::TaskGroup),
      ConfigCell("TaskCost", &T::TaskCost),
      ConfigCell("TaskScore", &T::TaskScore),
      ConfigCell("Icon", &T::Icon),
      ConfigCell("ChangeIcon", &T::ChangeIcon),
      ConfigCell("TaskType", &T::TaskType),
      ConfigCell("Des", &T::Des, &T::DesList),
      ConfigCell("DressUp", &T::DressUp, &T::DressUpList),
      ConfigCell("ESFDelay", &T::ESFDelay),
      ConfigCell("Player", &T::Player, &T::PlayerList),
      ConfigCell("DecorateType", &T::DecorateType),
      ConfigCell("Decorate", &T::Decorate, &T::DecorateList),
      ConfigCell("EffectName", &T::EffectName),
      ConfigCell("EffectPos", &T::EffectPos),
      ConfigCell("Sound", &T::Sound, &T::SoundList),
      ConfigCell("ShowRate", &T::ShowRate),
  };
  return columns;
}
