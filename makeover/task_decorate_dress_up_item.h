#pragma once
// An entry of the re-choose panel: one finished choice task of the current
// story, shown by the task's ChangeIcon picture (UI atlas). A tap reopens
// the task's choice panel of the home to change the choice, and slides the
// re-choose panel out.
//
// Template properties (paths relative to the entry): "Image_Icon",
// "Button_Icon" ("" for the entry itself), "Obj_Choose".
#include "core/config/config_table.h"
#include "core/config/task_template.h"
#include "host/component.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/object_ref.h"

class TaskDecorateDressUpItem : public host::Component {
 public:
  HOST_COMPONENT(TaskDecorateDressUpItem)
  HOST_PROPERTIES(TaskDecorateDressUpItem,
                  host::Field("Image_Icon", &TaskDecorateDressUpItem::icon_),
                  host::Field("Button_Icon", &TaskDecorateDressUpItem::button_),
                  host::Field("Obj_Choose", &TaskDecorateDressUpItem::choose_))

  void OnFirstFrame() override;

  void InitInfo(const ConfigRef<TaskTemplate>& tt);
  void OnClickIcon();

  host::ui::Image* Image_Icon() const;
  host::ui::Button* Button_Icon() const;
  host::GameObject* Obj_Choose() const;

  ConfigRef<TaskTemplate> _TaskTemplate;

 private:
  host::ui::ObjectRef icon_;
  host::ui::ObjectRef button_;
  host::ui::ObjectRef choose_;
};
