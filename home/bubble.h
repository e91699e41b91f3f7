#pragma once
// A dialogue balloon of the story ("UI/Prefabs/Bubble_L", "Bubble_R",
// "BubbleWithHead"): the text of one talk row with the speaker's name and
// picture (an NPC picture, or a dressed doll) and the row's answers. Its
// height follows the length of the text. A tap shows the next queue row in
// place when it belongs to the same balloon and type, and otherwise moves the
// story queue past every row the balloon showed; an answer records its
// index for the next rows (StoreScene::ChooseTalkIndex) and moves on too.
//
// Objects below the template's root, by name: "Rect_Bubble" (the body,
// sized), "Button_Bubble" (the tap area), "Text_TalkInfo", "Text_Title",
// "Trans_Npc" with "Image_Npc", "Trans_Player" with "Trans_Born",
// "Image_TalkFrame", "Obj_Goon" and "ChooseModel" (a hidden answer button);
// the root carries the animator with "play" and "stop" ("stop" hides it).
#include <string>
#include <vector>

#include "core/config/config_table.h"
#include "core/config/talk_action_template.h"
#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/tween/tween.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/Bubble.h"

class BubbleChooseButton;
class Character;
namespace host::anim {
class Animator;
}

class Bubble : public host::Component {
 public:
  HOST_COMPONENT(Bubble)
  HOST_PROPERTIES(Bubble)  // a copy starts closed and finds its own parts
  static constexpr float kRevealDelay = 0.3f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kWidth = 650;

  void OnWake() override;
  void OnFirstFrame() override;

  // Shows a row; isPlayAni when the queue dispatched it (the balloon opens),
  // false when the balloon goes on with a following row itself.
  void ShowBubble(ConfigRef<TalkActionTemplate> row, bool isPlayAni);
  void HideBubble();
  void OnClickBubble();
  // Drops index rows from the head of the queue, then moves it on.
  void ToNextAction(int index);
  void SetBubbleSize(const TalkActionTemplate& row);
  void SetBubbleChoose(const TalkActionTemplate& row);
  // The body's height for a first text of that many UTF-8 bytes.
  static float HeightFor(std::size_t bytes, bool chinese);
  // An answer of this balloon; false (nothing done) once one was taken since
  // the balloon last showed a row.
  bool Answer(int index);

  TEMPLATE_NODES(Bubble)
  host::anim::Animator* _Animator() const;

  int BubbleID = 0;
  std::vector<host::Handle<BubbleChooseButton>> BubbleChooseButtonList;
  bool IsTalkShow = false;
  bool IsChinese = false;
  host::Handle<Character> CharacterShow;
  bool CanClickScreen = false;
  int IndexAction = 1;

 private:
  void Reveal(ConfigRef<TalkActionTemplate> row);
  bool answered_ = false;
  host::tween::Tween fade_;
};
