/*
 * Connects an entry of the re-choose panel with the home's choice panels. InitInfo stores the task
 * and shows its picture; the first frame connects the button to OnClickIcon, which picks the
 * home's panel by task type and then slides the re-choose panel out. The home and the panel are
 * looked up at each tap, because either may be gone.
 */
#include "makeover/task_decorate_dress_up_item.h"

#include "framework/ui/tessel_atlas.h"
#include "host/handle.h"
#include "host/log.h"
#include "host/weak_call.h"
#include "makeover/choice_home.h"
#include "makeover/decorate_dress_up_ctrl.h"

void TaskDecorateDressUpItem::OnFirstFrame() {
  auto* button = Button_Icon();
  if (!button) {
    host::Log::Error("TaskDecorateDressUpItem: the entry has no tap target (Button_Icon)");
    return;
  }
  button->onClick.AddListener(host::WeakCall(this, &TaskDecorateDressUpItem::OnClickIcon));
}

host::ui::Image* TaskDecorateDressUpItem::Image_Icon() const {
  return icon_.GetComponent<host::ui::Image>(gameObject());
}

host::ui::Button* TaskDecorateDressUpItem::Button_Icon() const {
  return button_.GetComponent<host::ui::Button>(gameObject());
}

host::GameObject* TaskDecorateDressUpItem::Obj_Choose() const {
  return choose_.Get(gameObject());
}

void TaskDecorateDressUpItem::InitInfo(const ConfigRef<TaskTemplate>& tt) {
  // The task is stored before the checks, so an entry without an image can still be tapped.
  _TaskTemplate = tt;
  auto* image = Image_Icon();
  if (!tt || !image) return;
  image->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, tt->ChangeIcon));
  // The native size comes from the sprite, so it is set after it.
  image->SetNativeSize();
}

void TaskDecorateDressUpItem::OnClickIcon() {
  auto* home = ChoiceHome::Running();
  if (!home || !_TaskTemplate) return;
  switch (_TaskTemplate->TaskType) {
    case EnumTaskType::Decorate:
      home->Decorate(*_TaskTemplate, true);
      break;
    case EnumTaskType::DressUp:
      home->DressUp(*_TaskTemplate, true);
      break;
    case EnumTaskType::MakeUp:
      home->MakeUp(*_TaskTemplate, true);
      break;
    default:
      break;
  }
  // This also runs for task types without a case above, but not when the home or the task is
  // missing.
  if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->UI_Out();
}
