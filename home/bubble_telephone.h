#pragma once
// The phone chat of the story ("UI/Prefabs/BubbleTelephone", one per home
// visit, in the talk layer with the balloons, below the popups): each talk
// row of TalkType 402 or 403 adds a message on the left ("L") or the right,
// stacked downwards and scrolled as the list grows; a tap moves the story queue on, and after the
// chat's last line (403) it closes the chat behind the transition curtain.
//
// Objects below the root, by name: "Image_Icon" and "Text_Name" (the
// header), "Model_BubbleItemL" and "Model_BubbleItemR" (hidden message
// models carrying BubbleTelephoneItem; messages are clones beside them),
// "Trans_MovePoint" (the scrolled content) and "Button_NextAction".
#include <vector>

#include "core/config/config_table.h"
#include "core/config/talk_action_template.h"
#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/BubbleTelephone.h"

class BubbleTelephoneItem;

class BubbleTelephone : public host::Component {
 public:
  HOST_COMPONENT(BubbleTelephone)
  HOST_PROPERTIES(BubbleTelephone, host::Field("EachItemSharp", &BubbleTelephone::EachItemSharp))
  static constexpr const char* kTemplate = "UI/Prefabs/BubbleTelephone";
  static constexpr float kScrollFrom = -850;

  void OnWake() override;
  void OnFirstFrame() override;
  void ShowBubbleInfo(ConfigRef<TalkActionTemplate> row);
  // The local position of the message just appended (scrolling when needed).
  host::Vec3 GetNextBubblePos(bool isL);
  void OnClickNextAction();

  TEMPLATE_NODES(BubbleTelephone)

  int EachItemSharp = 40;
  std::vector<host::Handle<BubbleTelephoneItem>> TalkList;
  bool isFirst = true;
  ConfigRef<TalkActionTemplate> _TalkActionTemplate;

 private:
  float contentStartY_ = 0;  // a new chat starts with the content back here
};
