#pragma once
// Puts on its text element, at the first frame, the StringTemplate text whose
// key is the object's own name (a missing key shows the name itself).
#include "host/component.h"

namespace host::ui {
class Text;
}

class EffectString : public host::Component {
 public:
  HOST_COMPONENT(EffectString)
  HOST_PROPERTIES(EffectString)  // a copy finds its own text
  void OnFirstFrame() override;

  host::ui::Text* _Text = nullptr;
};
