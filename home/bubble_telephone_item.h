#pragma once
// One message of the phone chat, cloned from the chat's left or right
// model: the speaker's picture "Image_IconHead", the text "Text_Info" and
// its background "Image_Bg", sized by the text's length.
#include <string>

#include "core/config/string_template.h"
#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "screen_names/BubbleTelephoneItem.h"

class BubbleTelephoneItem : public host::Component {
 public:
  HOST_COMPONENT(BubbleTelephoneItem)
  HOST_PROPERTIES(BubbleTelephoneItem)  // a clone finds its own parts
  static constexpr float kWidth = 413;

  void InitShowInfo(const StringTemplate* text, const std::string& icon);
  // The message's size for a text of that many UTF-8 bytes: the background's
  // height, how far it moves down and the rows it takes (AddScaleY).
  struct Size {
    float height;
    float moveY;
    int rows;
  };
  static Size SizeFor(std::size_t bytes, bool chinese);

  TEMPLATE_NODES(BubbleTelephoneItem)

  int AddScaleY = 1;
  bool IsChinese = false;
};
