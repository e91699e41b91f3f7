#pragma once
// On the root of a template: at the first frame every text at or below it,
// inactive ones included, whose object name begins with "@" gets the
// localized text of that name (GameManager::GetText).
#include "host/component.h"

class SelfLoaclizeText : public host::Component {
 public:
  HOST_COMPONENT(SelfLoaclizeText)
  void OnFirstFrame() override;
};
