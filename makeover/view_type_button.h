#pragma once
// What the preview tool's two kinds of type button share (ViewDressUpButton,
// ViewDecorateButton): the button whose image colour is the type's status
// (white nothing worn, green shown, red hidden by the button), the caption,
// the dropdown of the type's item keys, and the images the button hides and
// shows.
//
// Template properties (paths relative to the button's object):
// "Button_Click", "Text_ShowName", "Dropdown_Item".
#include <map>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/ui/button.h"
#include "host/ui/dropdown.h"
#include "host/ui/image.h"
#include "host/ui/object_ref.h"
#include "host/ui/text.h"

class ViewTypeButton : public host::Component {
 public:
  HOST_PROPERTIES(ViewTypeButton, host::Field("Button_Click", &ViewTypeButton::button_),
                  host::Field("Text_ShowName", &ViewTypeButton::caption_),
                  host::Field("Dropdown_Item", &ViewTypeButton::dropdown_))

  // Binds a tap on the button and a change of the dropdown.
  void OnFirstFrame() override;

  virtual void OnClickDropDown(int index) = 0;
  // Hides or shows the type's images (nothing while the button is white).
  void OnClickButton();
  void ShowObjects();
  void HideObjects();

  host::ui::Button* Button_Click() const;
  host::ui::Text* Text_ShowName() const;
  host::ui::Dropdown* Dropdown_Item() const;
  // The colour of the button's image (white when it has none).
  host::Color Status() const;

  bool HideStatus = false;
  std::vector<host::GameObject*> HideOrShowObjList;
  std::map<std::string, int> DropDownDic;

 protected:
  void SetStatus(host::Color color);
  // The dropdown: cleared, its caption "None", then one option per text.
  void FillDropdown(const std::vector<std::string>& options);
  // The caption shows text and the dropdown's value becomes that key's
  // option (0 when it has none), without the change event.
  void ShowKey(const std::string& caption, const std::string& key);
  // The caption's current text.
  std::string CaptionText() const;

 private:
  host::ui::ObjectRef button_, caption_, dropdown_;
};
