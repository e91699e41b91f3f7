#pragma once
// A tile-set button of the level editor (sets 1 to 4): chooses the art set
// whose faces the kinds show. Template: the root's image is the background
// (Image_BG) and its button Button_Number; child "Number" the set's number.
#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/EditorChooseNumber.h"

class EditorChooseNumber : public host::Component {
 public:
  HOST_COMPONENT(EditorChooseNumber)

  int Type = 0;

  TEMPLATE_NODES(EditorChooseNumber)

  host::ui::Button* Button_Number() { return ccEditorChooseNumber_Button(); }
  host::ui::Text* Text_Number() { return ccNumber_Text(); }
  host::ui::Image* Image_BG() { return ccEditorChooseNumber_Image(); }

  void OnFirstFrame() override;
  void InitChooseNumberInfo(int number);
  void OnClickButton();
  void SetBackground(bool chosen);
};
