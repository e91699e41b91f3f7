#pragma once
// A wash-face button the home scene's template can carry ("FaceButton"): a
// tap switches the button off for good, fades its images out, plays the
// wash effect on the home's top layer and, 4 s later, leaves the home for
// the puzzle scene. It does not change the doll.
//
// Template properties (paths relative to the button): "Button_Click",
// "Image_List" (the images that fade with it).
#include <vector>

#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/object_ref.h"

class CleanFaceButton : public host::Component {
 public:
  HOST_COMPONENT(CleanFaceButton)
  HOST_PROPERTIES(CleanFaceButton, host::Field("Button_Click", &CleanFaceButton::button_),
                  host::Field("Image_List", &CleanFaceButton::images_))
  static constexpr const char* kWashEffect = "Effect/Wash";
  static constexpr float kFadeOutTime = 0.1f;
  static constexpr float kFadeInTime = 0.5f;
  static constexpr float kLeaveDelay = 4;

  void OnFirstFrame() override;

  void OnClickCleanFace();
  void DisAppear();
  void Appear();

  host::ui::Button* Button_Click() const;
  std::vector<host::ui::Image*> Image_List() const;

 private:
  void Fade(float alpha, float time);

  host::ui::ObjectRef button_;
  std::vector<host::ui::ObjectRef> images_;
};
