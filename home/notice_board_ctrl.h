#pragma once
// A notice board of the story: InitShowInfo writes a text into "Text_Info",
// shows the board 0.5 s later and hides it after 3 s ("Hide" on its
// animator); 0.5 s after that the story queue moves on and the board removes
// itself about 1 s later. It acts where a template carries it.
#include <string>

#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/ui/text.h"

namespace host::anim {
class Animator;
}

class NoticeBoardCtrl : public host::Component {
 public:
  HOST_COMPONENT(NoticeBoardCtrl)
  HOST_PROPERTIES(NoticeBoardCtrl)  // a copy finds its own parts

  void InitShowInfo(const std::string& infoKey);
  // Hides the board at once (0.1 s); the queue still moves on once only.
  void HideBoard();
  // Waits time s, fires "Hide", waits 0.5 s, moves the queue on and removes
  // the board about 1 s later. Only the first call of a board does so.
  void WaitHide(float time);

  CHILD_ROOT(NoticeBoardCtrl)
  CHILD_NODE_WITH(Text_Info, Text, host::ui::Text)
  host::ui::Text* Text_Info() { return ccText_Info_Text(); }
  host::anim::Animator* _Animator();

 private:
  bool hiding_ = false;
};
