/*
 * Builds an item preview scene and keeps its type buttons in step with the doll and the room.
 * OnWake connects the fixed buttons and picks the difference row; OnFirstFrame then makes the doll
 * and room, sorts the item rows by type and clones a button for each type. The row lists and the
 * button maps share the type's enumeration name as their key, which is how a worn or placed item
 * finds its button. Effects are made on request in front of the doll or the room and removed by a
 * timer.
 */
#include "makeover/view_controller.h"

#include "core/app/game_application.h"
#include "core/config/difference_template.h"
#include "core/config/npc_template.h"
#include "core/config/room_template.h"
#include "core/services/game_manager.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "host/log.h"
#include "makeover/character.h"
#include "makeover/mount_points.h"
#include "makeover/view_decorate_button.h"
#include "makeover/view_dress_up_button.h"
#include "makeover/view_room.h"

namespace {
// Changes the letters A to Z and leaves other bytes alone, so the result doesn't depend on the
// locale: "Ab1" becomes "ab1".
std::string Lower(std::string text) {
  for (auto& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void SetColor(host::ui::Button* button, host::Color color) {
  if (auto* image = button ? button->gameObject()->GetComponent<host::ui::Image>() : nullptr)
    image->SetColor(color);
}
}  // namespace

// Like the accessors below, this resolves its reference from the tool's own object at each call.
// The result can be null, so callers check it.
host::ui::Button* ViewController::Button_Room() const {
  return buttonRoom_.GetComponent<host::ui::Button>(gameObject());
}
host::ui::Button* ViewController::Button_Player() const {
  return buttonPlayer_.GetComponent<host::ui::Button>(gameObject());
}
host::ui::Button* ViewController::Button_HideShowPlayer() const {
  return buttonHide_.GetComponent<host::ui::Button>(gameObject());
}
host::Transform* ViewController::Trans_Player() const {
  auto* o = transPlayer_.Get(gameObject());
  return o ? &o->transform() : nullptr;
}
ViewRoom* ViewController::mRoom_Player() const {
  return room_.GetComponent<ViewRoom>(gameObject());
}
host::ui::InputField* ViewController::InputField_Player() const {
  return inputPlayer_.GetComponent<host::ui::InputField>(gameObject());
}
host::ui::InputField* ViewController::InputField_Room() const {
  return inputRoom_.GetComponent<host::ui::InputField>(gameObject());
}
ViewDressUpButton* ViewController::ViewButtonDressUp_Model() const {
  return dressModel_.GetComponent<ViewDressUpButton>(gameObject());
}
ViewDecorateButton* ViewController::ViewButtonDecorate_Model() const {
  return decorateModel_.GetComponent<ViewDecorateButton>(gameObject());
}

void ViewController::Bind(host::ui::Button* button, void (ViewController::*handler)()) {
  if (!button) return;
  // The listener holds a handle, not a bare this, so a click after the tool is gone does nothing.
  host::Handle<ViewController> self(this);
  button->onClick.AddListener([self, handler] {
    if (auto* tool = self.get()) (tool->*handler)();
  });
}

void ViewController::OnWake() {
  Instance = this;
  Bind(Button_Room(), &ViewController::OnClickRoom);
  Bind(Button_Player(), &ViewController::OnClickPlayer);
  Bind(Button_HideShowPlayer(), &ViewController::OnClickHideShowPlayer);
  // Green matches isHide being false at the start: the doll is visible.
  SetColor(Button_HideShowPlayer(), kGreen);
  auto* app = GameApplication::Instance();
  auto row = app ? DifferenceTemplate::Tem(Lower(app->appTag())) : nullptr;
  // Without an application or a row for its tag, the first row of the table stands in. With an
  // empty table the difference set below is null.
  if (!row) {
    auto rows = DifferenceTemplate::Lis();
    if (!rows.empty()) row = rows.front();
  }
  GameManager::Instance().difference = row;
}

void ViewController::OnFirstFrame() {
  // AddPlayer and DecorateRoom pass no key on, so the default keys are put into the fields before
  // those two run.
  if (auto* field = InputField_Player()) field->SetText("Player01001");
  if (auto* field = InputField_Room()) field->SetText("Room01001");
  AddPlayer();
  DecorateRoom();
  InitDressUpInfo();
  InitDecorateInfo();
  // The two checks come last because they need both the finished doll and room and the buttons
  // made by the Init calls above.
  CheckDressUpButtonStatus();
  CheckDecorateButtonStatus();
}

void ViewController::AddPlayer() {
  auto* doll = NuboUtils::Instantiate(Character::kTemplate, Trans_Player());
  // Stays null when the template can't be made or carries no Character; the other methods test for
  // that before using the doll.
  mCharacter_Player = doll ? doll->GetComponent<Character>() : nullptr;
  if (!mCharacter_Player) {
    host::Log::Error(std::string("ViewController: no doll from \"") + Character::kTemplate + "\"");
    return;
  }
  doll->transform().SetLocalPosition(host::Vec3());
  doll->transform().SetLocalScale(host::Vec3::One());
  mCharacter_Player->InitCharacter(true);
}

void ViewController::DecorateRoom() {
  if (auto* room = mRoom_Player()) room->InitRoom(true);
}

namespace {

// The rows of every type that gets a button, by the type's name.
template <class Row, class Type, class Button>
std::map<std::string, ConfigRefList<Row>> RowsByType(Type Row::*type) {
  std::map<std::string, ConfigRefList<Row>> lists;
  // A type whose caption is empty gets no list here, and therefore no button later. Rows of one
  // type keep the order in which Dic() gives them.
  for (const auto& [key, row] : Row::Dic())
    if (!Button::Caption((*row).*type).empty())
      lists[std::string(EnumName((*row).*type))].push_back(row);
  return lists;
}

// A type button: a clone of model under its parent, set up for the type;
// nothing for a type without rows.
template <class Row, class Button, class Init>
void CloneTypeButton(Button* model, const std::string& name, const ConfigRefList<Row>& rows,
                     std::map<std::string, Button*>& made, Init init) {
  if (rows.empty() || !model) return;
  auto* clone = host::GameObject::Clone(*model->gameObject(), model->gameObject()->parent());
  // Switched on explicitly, so the model itself can stay inactive in the scene.
  clone->SetActive(true);
  clone->transform().SetLocalPosition(host::Vec3());
  clone->transform().SetLocalScale(host::Vec3::One());
  // The template keyword is required because the type of clone depends on the template parameters.
  auto* button = clone->template GetComponent<Button>();
  (button->*init)(name, rows);
  made[name] = button;
}

// Calls make for each type in value order that has rows.
template <class Type, class Lists, class Make>
void ForEachType(const Lists& lists, Make make) {
  // Walks the enumeration because the map is sorted by name, which would put the buttons in
  // alphabetical order. Quantity marks the end and has to stay the last value, with the types
  // numbered from 0: a Quantity of 3 visits 0, 1 and 2.
  for (int i = 0; i < static_cast<int>(Type::Quantity); ++i) {
    auto name = std::string(EnumName(static_cast<Type>(i)));
    auto found = lists.find(name);
    if (found != lists.end()) make(name, found->second);
  }
}

}  // namespace

void ViewController::InitDressUpInfo() {
  DressUpLists = RowsByType<DressUpTemplate, EnumDressUpType, ViewDressUpButton>(
      &DressUpTemplate::DressUpType);
  // Runs after the lists are stored, since each button is set up with the rows found there.
  ForEachType<EnumDressUpType>(DressUpLists, [this](const std::string& name, const auto& rows) {
    CreateDressUpViewButton(name, rows);
  });
}

void ViewController::InitDecorateInfo() {
  DecorateLists = RowsByType<DecorateTemplate, EnumDecorateType, ViewDecorateButton>(
      &DecorateTemplate::DecorateType);
  ForEachType<EnumDecorateType>(DecorateLists, [this](const std::string& name, const auto& rows) {
    CreateDecorateViewButton(name, rows);
  });
}

void ViewController::CreateDressUpViewButton(const std::string& dressUpType,
                                             const ConfigRefList<DressUpTemplate>& tempList) {
  // The method passed along is the type button's own InitDressUpInfo, not the one of this class;
  // it receives the type name and its rows.
  CloneTypeButton(ViewButtonDressUp_Model(), dressUpType, tempList, ViewDressUpDic,
                  &ViewDressUpButton::InitDressUpInfo);
}

void ViewController::CreateDecorateViewButton(const std::string& decorateType,
                                              const ConfigRefList<DecorateTemplate>& tempList) {
  CloneTypeButton(ViewButtonDecorate_Model(), decorateType, tempList, ViewDecorateDic,
                  &ViewDecorateButton::InitDecorateInfo);
}

void ViewController::CheckDressUpButtonStatus() {
  // Each button is first set to an empty key, so types the doll wears nothing of don't keep an old
  // one. Without a doll they all stay that way.
  for (auto& [name, button] : ViewDressUpDic) button->SetButtonStatus("", false);
  if (!mCharacter_Player) return;
  for (const auto& key : mCharacter_Player->FinalWearClothesList) {
    auto row = DressUpTemplate::Tem(key);
    if (!row) continue;
    // Goes from the worn key to its row, from the row to the type name, and from there to the
    // button. Keys without a row and types without a button are passed over.
    auto found = ViewDressUpDic.find(std::string(EnumName(row->DressUpType)));
    if (found != ViewDressUpDic.end()) found->second->SetButtonStatus(key, false);
  }
}

void ViewController::CheckDecorateButtonStatus() {
  auto* room = mRoom_Player();
  if (!room) return;
  for (const auto& key : room->FinalRoomDecorateList()) {
    auto row = DecorateTemplate::Tem(key);
    if (!row) continue;
    // A placed item can belong to a type that has no caption and so no button; it is skipped.
    auto found = ViewDecorateDic.find(std::string(EnumName(row->DecorateType)));
    if (found != ViewDecorateDic.end()) found->second->SetButtonStatus(key, false);
  }
}

void ViewController::OnClickRoom() {
  auto* field = InputField_Room();
  // The key is checked against the table before the room is built again, so an unknown key leaves
  // the room as it is. The message logged then says that the room key entered is wrong or doesn't
  // exist.
  if (field && RoomTemplate::Tem(field->text())) {
    if (auto* room = mRoom_Player()) room->InitRoom(true);
  } else {
    host::Log::Error("填写的RoomKey有错误或者不存在");
  }
}

void ViewController::OnClickPlayer() {
  auto* field = InputField_Player();
  // Same rule as for the room: an unknown NPC key is logged and the doll stays as it was. A known
  // key without a doll does nothing.
  if (field && NpcTemplate::Tem(field->text())) {
    if (mCharacter_Player) mCharacter_Player->InitCharacter(true);
  } else {
    host::Log::Error("填写的NPCKey有错误或者不存在");
  }
}

void ViewController::OnClickHideShowPlayer() {
  // isHide still holds the state before the click. The first click passes false, which hides the
  // doll, then sets isHide to true and the button to red; the second passes true, shows the doll
  // and returns to green.
  if (mCharacter_Player) mCharacter_Player->gameObject()->SetActive(isHide);
  isHide = !isHide;
  SetColor(Button_HideShowPlayer(), isHide ? kRed : kGreen);
}

void ViewController::CreateEffect(host::Transform* holder, const std::string& path,
                                  const std::string& pos) {
  if (!holder) return;
  auto* effect = NuboUtils::Instantiate(path, holder);
  if (!effect) return;
  // When the text gives no point, the effect stays where its template puts it under the holder.
  if (auto at = mount_points::ParsePoint(pos)) effect->transform().SetLocalPosition(*at);
  AutoDestory::DestroyAfter(effect, kEffectLifeTime);
}

void ViewController::CreatCharacterEffect(const std::string& path, const std::string& pos) {
  // Without a doll the holder is null, and CreateEffect then makes nothing.
  CreateEffect(mCharacter_Player ? mCharacter_Player->Trans_EffectFront : nullptr, path, pos);
}

void ViewController::CreatRoomEffect(const std::string& path, const std::string& pos) {
  auto* room = mRoom_Player();
  CreateEffect(room ? room->EffectFront() : nullptr, path, pos);
}
