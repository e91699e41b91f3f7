#pragma once
// One goal icon of the pre-level popup: the tile face ("Image_Icon", the
// node's own image unless a child of that name has one) and the goal count
// ("Text_Count").
#include <string>

#include "host/component.h"

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

class TaskIcon : public host::Component {
 public:
  HOST_COMPONENT(TaskIcon)
  HOST_PROPERTIES(TaskIcon)  // a clone finds its own parts

  // icon names a sprite of the Tiles atlas; count is shown as written.
  void Init(const std::string& icon, const std::string& count);

  host::ui::Image* Image_Icon = nullptr;
  host::ui::Text* Text_Count = nullptr;

 private:
  void Bind();
};
