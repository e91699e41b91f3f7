#pragma once
// One cell of one layer's grid in the level editor: switched on (it becomes
// a tile when the level is saved) or off, and painted with a tile kind.
// Control-click switches it, Shift-click paints a switched-on cell with the
// chosen brush. Template: the root carries the square image (Image_Icon)
// and the button (Button_Select); its child "ShowIcon" the kind's face.
#include <string>

#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "screen_names/EditorItemIcon.h"

class EditorItemIcon : public host::Component {
 public:
  HOST_COMPONENT(EditorItemIcon)

  std::string IconName = "BaseIcon_";
  int X = 0;
  int Y = 0;
  int Layer = 0;
  bool IsSetIcon = false;
  int Type = 0;

  TEMPLATE_NODES(EditorItemIcon)

  host::ui::Image* Image_Icon() { return ccEditorItemIcon_Image(); }
  host::ui::Button* Button_Select() { return ccEditorItemIcon_Button(); }
  host::ui::Image* Image_ShowIcon() { return ccShowIcon_Image(); }

  void OnFirstFrame() override;

  void Init(int x, int y, int layer, int type, bool select);
  void OnClickSelect();
  // Covered cells are gray and take no clicks.
  void Mask(bool canClick);
  // The preview sprite of Type (Editor atlas).
  void ShowIcon();
  // The face of Type in the editor's tile set.
  void RefreshIconPic();
  void SetBaseIcon();
  void ShowEmptyIcon();
  void HideEmptyIcon();

 private:
  void SetIconAlpha(float alpha);
};
