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
  EffectString() = default;
  EffectString(const EffectString& other) : host::Component(other) {}
  void OnFirstFrame() override;

  host::ui::Text* _Text = nullptr;
};
