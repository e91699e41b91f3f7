#pragma once
// The toast of the template "UI/Prefabs/Tips": shows a text for about one
// second of scaled time, then destroys its object.
#include <string>

#include "host/component.h"
#include "host/ui/object_ref.h"
#include "host/ui/text.h"

class Tips : public host::Component {
 public:
  HOST_COMPONENT(Tips)
  // "Text_Info": the path of the text element (default: the first text below).
  HOST_PROPERTIES(Tips, host::Field("Text_Info", &Tips::textInfo_))
  void OnFirstFrame() override;
  void OnFrame() override;

  void Show(const std::string& s);
  host::ui::Text* Text_Info() const;
  void SetTextInfo(host::ui::Text* text);

  float LifeTime = 1;

 private:
  host::ui::ObjectRef textInfo_;
  bool destroying_ = false;
};
