#pragma once
// An answer button of a balloon, cloned from the balloon's "ChooseModel":
// its caption "Text_Info" shows the StringTemplate row ShowKey; a tap picks
// answer Index (1 for the first) and moves the story on.
#include <string>

#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "screen_names/BubbleChooseButton.h"

class Bubble;

class BubbleChooseButton : public host::Component {
 public:
  HOST_COMPONENT(BubbleChooseButton)
  HOST_PROPERTIES(BubbleChooseButton)  // a clone is set up by its balloon

  void OnFirstFrame() override;
  void InitInfo(Bubble* b);
  void OnClickChoose();

  host::ui::Button* Button_Choose() const { return gameObject()->GetComponent<host::ui::Button>(); }
  TEMPLATE_NODES(BubbleChooseButton)

  host::Handle<Bubble> _Bubble;
  std::string ShowKey;
  int Index = 0;
};
