#pragma once
// A brush of the level editor: one tile kind, the number of cells painted
// with it, red while chosen. Template: the root's image is the background
// (Image_BG) and its button Button_Choose; children "Icon" (the kind's
// face) and "Number" (the count).
#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/EditorBrushIcon.h"

class EditorBrushIcon : public host::Component {
 public:
  HOST_COMPONENT(EditorBrushIcon)

  int SelectType = 0;
  int Number = 0;

  TEMPLATE_NODES(EditorBrushIcon)

  host::ui::Image* Image_Icon() { return ccIcon_Image(); }
  host::ui::Image* Image_BG() { return ccEditorBrushIcon_Image(); }
  host::ui::Button* Button_Choose() { return ccEditorBrushIcon_Button(); }
  host::ui::Text* Text_Number() { return ccNumber_Text(); }

  void OnFirstFrame() override;
  void InitInfo(int type);
  void RefreshImageIcon();
  void OnClickChoose();
  void SetBackground(bool chosen);
};
