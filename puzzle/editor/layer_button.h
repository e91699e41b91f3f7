#pragma once
// A layer button of the level editor: the layer's number and its count of
// switched-on cells; a click selects the layer (for the arrow moves and the
// Q key) or clears it. Template: the root's image and button (_Button);
// child "Label" the text (Text_Layer). Its layer comes from its object's
// name, "Layer" followed by the number.
#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/math.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/LayerButton.h"

class LayerButton : public host::Component {
 public:
  HOST_COMPONENT(LayerButton)

  int Layer = 0;
  bool SelectStatus = false;
  host::Color Color_Origin = host::Color::White();

  TEMPLATE_NODES(LayerButton)

  host::ui::Button* _Button() { return ccLayerButton_Button(); }
  host::ui::Text* Text_Layer() { return ccLabel_Text(); }

  void OnFirstFrame() override;
  void OnShown() override;
  void OnFrame() override;

  void Init();
  void UpdateShowInfo();
  void OnClickSelectLayer();

 private:
  bool bound_ = false;
};
