#pragma once
// The re-choose panel of the home scene ("UI/Prefabs/DecorateDressUpCtrl",
// under the home's "DecorateDressUpPoint"): the finished decoration, clothes
// and make-up tasks of the current story, one entry each, in a decoration
// column and a dress column with a clothes and a make-up tab. An entry
// reopens its task's choice panel to change the choice; the return button
// closes the panel and brings the home's buttons and doll back. The panel is
// always active; it is in or out only by where its parts are.
#include <vector>

#include "core/config/config_table.h"
#include "core/config/task_template.h"
#include "framework/ui/child_accessor.h"
#include "framework/utils/run_handle.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "makeover/task_decorate_dress_up_item.h"
#include "screen_names/DecorateDressUpCtrl.h"

class DecorateDressUpCtrl : public host::Component {
 public:
  HOST_COMPONENT(DecorateDressUpCtrl)
  static constexpr const char* kTemplate = "UI/Prefabs/DecorateDressUpCtrl";
  // The group heights: six entries fit, each further one adds its row.
  static constexpr float kGroupWidth = 120;
  static constexpr float kGroupHeight = 825;
  static constexpr float kEntryHeight = 128;
  static constexpr int kEntriesInView = 6;

  // The panel of the running home scene (none once its scene is gone).
  static inline utils_host::RunHandle<DecorateDressUpCtrl> Instance;

  // The height of a list group holding count entries.
  static float GroupHeight(std::size_t count);

  // Makes the panel when the running home has none; null outside the home.
  static DecorateDressUpCtrl* Create();

  void Init();
  void UpdateInfo();
  void ShowDecorate();
  void ShowDressUp();
  void UI_In();
  void UI_Out();
  void OnClickCloth() { ShowCloth(); }
  void OnClickFace() { ShowMakeUp(); }
  void ShowCloth();
  void ShowMakeUp();
  void OnClickReturn();
  void ResetChooseStatus();

  ConfigRefList<TaskTemplate> DecorateTaskList;
  ConfigRefList<TaskTemplate> MakeUpTaskList;
  ConfigRefList<TaskTemplate> ClothesTaskList;
  std::vector<host::Handle<TaskDecorateDressUpItem>> DecorateItemList;
  std::vector<host::Handle<TaskDecorateDressUpItem>> MakeUpItemList;
  std::vector<host::Handle<TaskDecorateDressUpItem>> ClothesItemList;
  float MoveTime = 0.2f;

  TEMPLATE_NODES(DecorateDressUpCtrl)

 private:
  // The dress column on the clothes (true) or the make-up tab.
  void SelectTab(bool clothes);
  // The panel's parts slide to the in (true) or out places.
  void Slide(bool in);
  void Fill(std::vector<host::Handle<TaskDecorateDressUpItem>>& items,
            const ConfigRefList<TaskTemplate>& rows, host::GameObject* entryTemplate);
  bool built_ = false;
};
