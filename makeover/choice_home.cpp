#include "makeover/choice_home.h"

#include "core/services/scene_links.h"
#include "host/component.h"
#include "host/game_object.h"

ChoiceHome* ChoiceHome::Running() {
  auto* component = dynamic_cast<host::Component*>(SceneLinks::Home());
  auto* object = component ? component->gameObject() : nullptr;
  return object ? object->GetComponent<ChoiceHome>() : nullptr;
}
