#include "makeover/makeover_components.h"

#include "core/app/core_components.h"
#include "host/resources.h"
#include "makeover/character.h"
#include "makeover/decorate_effect.h"
#include "makeover/task_item.h"

void RegisterMakeoverComponents() {
  RegisterCoreComponents();
  host::ComponentRegistry::Register<Character, DecorateEffect>();
  host::ComponentRegistry::Register<TaskItem>();
}
