#include "makeover/decorate_dress_up_ctrl.h"

#include <initializer_list>

#include "core/config/story_template.h"
#include "core/save/player_data.h"
#include "core/ui/popup_parts.h"
#include "core/ui/ui_panel.h"
#include "framework/nubo_utils.h"
#include "framework/ui/tessel_atlas.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "makeover/character.h"
#include "makeover/choice_home.h"

namespace {

constexpr float kTabsIn = -550, kTabsOut = -1000;
constexpr float kColumnIn = 0, kColumnOut = 150;
constexpr float kReturnIn = 80, kReturnOut = -50;

void Show(host::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void SetUiSprite(host::ui::Image* image, const char* name) {
  if (image) image->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, name));
}

}  // namespace

DecorateDressUpCtrl* DecorateDressUpCtrl::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* home = ChoiceHome::Running();
  auto* parent = home ? home->DecorateDressUpPoint() : nullptr;
  if (!parent) {
    host::Log::Warning("DecorateDressUpCtrl: the home scene is not running; not made");
    return nullptr;
  }
  auto* object = NuboUtils::Instantiate(kTemplate, parent);
  if (!object) {
    host::Log::Error(std::string("DecorateDressUpCtrl: no template \"") + kTemplate + "\"");
    return nullptr;
  }
  auto* panel = object->AddComponent<DecorateDressUpCtrl>();
  Instance = panel;
  object->SetActive(true);
  panel->Init();
  return panel;
}

void DecorateDressUpCtrl::Init() {
  const std::initializer_list<std::pair<const char*, host::GameObject* (DecorateDressUpCtrl::*)()>>
      nodes = {
          {"Button", &DecorateDressUpCtrl::ccButton},
          {"ButtonClothing", &DecorateDressUpCtrl::ccButtonClothing},
          {"ButtonFace", &DecorateDressUpCtrl::ccButtonFace},
          {"ButtonClothingImage", &DecorateDressUpCtrl::ccButtonClothingImage},
          {"ButtonFaceImage", &DecorateDressUpCtrl::ccButtonFaceImage},
          {"ButtonClothingOn", &DecorateDressUpCtrl::ccButtonClothingOn},
          {"ButtonClothingOff", &DecorateDressUpCtrl::ccButtonClothingOff},
          {"ButtonFaceOn", &DecorateDressUpCtrl::ccButtonFaceOn},
          {"ButtonFaceOff", &DecorateDressUpCtrl::ccButtonFaceOff},
          {"DecorateShow", &DecorateDressUpCtrl::ccDecorateShow},
          {"DressUpShow", &DecorateDressUpCtrl::ccDressUpShow},
          {"TaskClothScrollView", &DecorateDressUpCtrl::ccTaskClothScrollView},
          {"TaskMakeUpScrollView", &DecorateDressUpCtrl::ccTaskMakeUpScrollView},
          {"DecorateShowGroup", &DecorateDressUpCtrl::ccDecorateShowGroup},
          {"ClothShowGroup", &DecorateDressUpCtrl::ccClothShowGroup},
          {"MakeUpShowGroup", &DecorateDressUpCtrl::ccMakeUpShowGroup},
          {"DecorateTaskItem", &DecorateDressUpCtrl::ccDecorateTaskItem},
          {"ClothTaskItem", &DecorateDressUpCtrl::ccClothTaskItem},
          {"MakeUpTaskItem", &DecorateDressUpCtrl::ccMakeUpTaskItem},
          {"DecorateDressReturn", &DecorateDressUpCtrl::ccDecorateDressReturn},
      };
  bool complete = true;
  for (const auto& [name, find] : nodes) {
    if ((this->*find)()) continue;
    host::Log::Error(std::string("DecorateDressUpCtrl: the template has no object \"") + name +
                     "\"");
    complete = false;
  }
  for (auto* entry : {ccDecorateTaskItem(), ccClothTaskItem(), ccMakeUpTaskItem()}) {
    if (!entry || entry->GetComponent<TaskDecorateDressUpItem>()) continue;
    host::Log::Error("DecorateDressUpCtrl: the entry \"" + entry->name() +
                     "\" has no TaskDecorateDressUpItem");
    complete = false;
  }
  if (!complete) return;
  built_ = true;
  UIPanel::LocalizeTexts(gameObject(), false);
  UpdateInfo();
  popup_parts::Bind(ccButtonClothing_Button(), this, &DecorateDressUpCtrl::OnClickCloth);
  popup_parts::Bind(ccButtonFace_Button(), this, &DecorateDressUpCtrl::OnClickFace);
  popup_parts::Bind(ccDecorateDressReturn_Button(), this, &DecorateDressUpCtrl::OnClickReturn);
}

void DecorateDressUpCtrl::UpdateInfo() {
  DecorateTaskList.clear();
  MakeUpTaskList.clear();
  ClothesTaskList.clear();
  auto& data = PlayerData::Instance();
  auto story = data.GetStoryTemplate();
  if (story) {
    auto finished = data.GetFinisTasks(story->key);
    for (const auto& key : finished) {
      if (key.empty()) continue;
      auto row = TaskTemplate::Tem(key);
      if (!row) {
        host::Log::Error("DecorateDressUpCtrl: no task \"" + key + "\"");
        continue;
      }
      if (row->TaskType == EnumTaskType::Decorate) DecorateTaskList.push_back(row);
      if (row->TaskType == EnumTaskType::MakeUp) MakeUpTaskList.push_back(row);
      if (row->TaskType == EnumTaskType::DressUp) ClothesTaskList.push_back(row);
    }
  }
  if (!built_) return;
  for (auto* list : {&DecorateItemList, &MakeUpItemList, &ClothesItemList}) {
    for (auto& item : *list)
      if (auto* live = item.get()) host::GameObject::Destroy(live->gameObject());
    list->clear();
  }
  Fill(DecorateItemList, DecorateTaskList, ccDecorateTaskItem());
  Fill(MakeUpItemList, MakeUpTaskList, ccMakeUpTaskItem());
  Fill(ClothesItemList, ClothesTaskList, ccClothTaskItem());
  const std::pair<host::GameObject*, std::size_t> groups[] = {
      {ccClothShowGroup(), ClothesItemList.size()},
      {ccMakeUpShowGroup(), MakeUpItemList.size()},
      {ccDecorateShowGroup(), DecorateItemList.size()},
  };
  for (const auto& [group, count] : groups)
    group->transform().SetSizeDelta({kGroupWidth, GroupHeight(count)});
}

float DecorateDressUpCtrl::GroupHeight(std::size_t count) {
  const auto extra = static_cast<int>(count) - kEntriesInView;
  return extra > 0 ? kGroupHeight + kEntryHeight * static_cast<float>(extra) : kGroupHeight;
}

void DecorateDressUpCtrl::Fill(std::vector<host::Handle<TaskDecorateDressUpItem>>& items,
                               const ConfigRefList<TaskTemplate>& rows,
                               host::GameObject* entryTemplate) {
  entryTemplate->SetActive(false);
  for (const auto& row : rows) {
    auto* clone = host::GameObject::Clone(*entryTemplate, entryTemplate->parent());
    if (!clone) continue;
    clone->transform().SetLocalScale(host::Vec3::One());
    clone->SetActive(true);
    auto* item = clone->GetComponent<TaskDecorateDressUpItem>();
    item->InitInfo(row);
    items.emplace_back(item);
  }
}

void DecorateDressUpCtrl::Slide(bool in) {
  if (!built_) return;
  host::tween::MoveLocalY(ccButton()->transform(), in ? kTabsIn : kTabsOut, MoveTime);
  host::tween::MoveLocalX(ccDecorateShow()->transform(), in ? kColumnIn : kColumnOut, MoveTime);
  host::tween::MoveLocalX(ccDressUpShow()->transform(), in ? kColumnIn : kColumnOut, MoveTime);
  host::tween::MoveLocalX(ccDecorateDressReturn()->transform(), in ? kReturnIn : kReturnOut,
                          MoveTime);
}

void DecorateDressUpCtrl::UI_In() {
  Slide(true);
}

void DecorateDressUpCtrl::UI_Out() {
  Slide(false);
}

void DecorateDressUpCtrl::ShowDecorate() {
  if (!built_) return;
  UI_In();
  Show(ccDressUpShow(), false);
  Show(ccDecorateShow(), true);
  Show(ccButton(), false);
  ResetChooseStatus();
}

void DecorateDressUpCtrl::ShowDressUp() {
  if (!built_) return;
  UI_In();
  Show(ccDressUpShow(), true);
  Show(ccDecorateShow(), false);
  Show(ccButton(), true);
  if (!ClothesItemList.empty())
    ShowCloth();
  else
    ShowMakeUp();
  ResetChooseStatus();
}

void DecorateDressUpCtrl::ShowCloth() {
  if (!built_) return;
  Show(ccButton(), true);
  SelectTab(true);
}

void DecorateDressUpCtrl::ShowMakeUp() {
  if (!built_) return;
  SelectTab(false);
}

void DecorateDressUpCtrl::SelectTab(bool clothes) {
  Show(ccDressUpShow(), true);
  Show(ccDecorateShow(), false);
  SetUiSprite(ccButtonClothingImage_Image(), clothes ? "but_cloth" : "but_cloth_s");
  SetUiSprite(ccButtonFaceImage_Image(), clothes ? "but_makeup_s" : "but_makeup");
  Show(ccButtonClothingOn(), !clothes);
  Show(ccButtonClothingOff(), clothes);
  Show(ccButtonFaceOn(), clothes);
  Show(ccButtonFaceOff(), !clothes);
  Show(ccTaskClothScrollView(), clothes);
  Show(ccTaskMakeUpScrollView(), !clothes);
}

void DecorateDressUpCtrl::OnClickReturn() {
  UI_Out();
  auto* home = ChoiceHome::Running();
  if (!home) return;
  home->HideOrShowMainInfo(true);
  if (auto* doll = home->Doll()) doll->ShowCharacter(false);
}

void DecorateDressUpCtrl::ResetChooseStatus() {
  for (auto* list : {&DecorateItemList, &MakeUpItemList, &ClothesItemList})
    for (auto& item : *list)
      if (auto* live = item.get())
        if (auto* mark = live->Obj_Choose()) mark->SetActive(false);
}
