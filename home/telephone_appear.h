#pragma once
// The incoming-call card of the story ("UI/Prefabs/TelephoneAppear", made
// in the talk layer with the balloons, below the popups, for every talk row
// of TalkType 401): the caller's picture, name and line; tappable 2 s after
// it rang in, and a tap rings it out, removes it and moves the story queue on.
//
// Objects below the root, by name: "Text_TalkInfo", "Image_Icon",
// "Text_Name", "Button_Click"; the root's animator takes "play" and "stop".
#include "core/config/talk_action_template.h"
#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/TelephoneAppear.h"

namespace host::anim {
class Animator;
}

class TelephoneAppear : public host::Component {
 public:
  HOST_COMPONENT(TelephoneAppear)
  HOST_PROPERTIES(TelephoneAppear)  // a copy finds its own parts
  static constexpr const char* kTemplate = "UI/Prefabs/TelephoneAppear";
  static constexpr float kTapAfter = 2;
  static constexpr float kGoneAfter = 0.3f;

  void OnWake() override;
  void OnFirstFrame() override;
  void UIAppear(const TalkActionTemplate& tt);
  void OnClickJumpToNextAction();

  TEMPLATE_NODES(TelephoneAppear)
  host::anim::Animator* Animator_Telephone() const;
};
