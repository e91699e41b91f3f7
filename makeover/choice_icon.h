#pragma once
// The part the two choice icons share (MakeUpIcon, DecorateIcon): the
// template's references, the lock and selection marks and the tap.
//
// Template properties (paths relative to the icon): "Image_Icon" (the item's
// picture), "Button_Click" (the tap target; "" for the icon itself),
// "Obj_Lock" (the lock badge) and "Obj_Choose" (the selection mark).
#include <string>

#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/object_ref.h"

class ChoiceIcon : public host::Component {
 public:
  HOST_PROPERTIES(ChoiceIcon, host::Field("Image_Icon", &ChoiceIcon::icon_),
                  host::Field("Button_Click", &ChoiceIcon::button_),
                  host::Field("Obj_Lock", &ChoiceIcon::lock_),
                  host::Field("Obj_Choose", &ChoiceIcon::choose_))

  // Binds the tap.
  void OnFirstFrame() override;

  host::ui::Image* Image_Icon() const;
  host::ui::Button* Button_Click() const;
  host::GameObject* Obj_Lock() const;
  host::GameObject* Obj_Choose() const;

  // Hides the selection mark.
  void ResetChoose();
  void ShowChoose();

  // The item must be unlocked before it can be confirmed.
  bool IsLock = false;
  // The panel serves a change of an earlier choice.
  bool IsTask = false;

 protected:
  virtual void OnClickButton() = 0;
  // The icon's picture: a sprite of the DressUpIcon atlas at its native size.
  void ShowPicture(const std::string& spriteName);
  // IsLock and the lock badge.
  void SetLock(bool locked);

 private:
  host::ui::ObjectRef icon_;
  host::ui::ObjectRef button_;
  host::ui::ObjectRef lock_;
  host::ui::ObjectRef choose_;
};
