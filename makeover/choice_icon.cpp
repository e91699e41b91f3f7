#include "makeover/choice_icon.h"

#include "framework/ui/tessel_atlas.h"
#include "host/handle.h"
#include "host/log.h"
#include "host/weak_call.h"

void ChoiceIcon::OnFirstFrame() {
  auto* button = Button_Click();
  if (!button) {
    host::Log::Error(std::string(TypeName()) + ": the icon has no tap target (Button_Click)");
    return;
  }
  button->onClick.AddListener(host::WeakCall(this, &ChoiceIcon::OnClickButton));
}

host::ui::Image* ChoiceIcon::Image_Icon() const {
  return icon_.GetComponent<host::ui::Image>(gameObject());
}

host::ui::Button* ChoiceIcon::Button_Click() const {
  return button_.GetComponent<host::ui::Button>(gameObject());
}

host::GameObject* ChoiceIcon::Obj_Lock() const {
  return lock_.Get(gameObject());
}

host::GameObject* ChoiceIcon::Obj_Choose() const {
  return choose_.Get(gameObject());
}

void ChoiceIcon::ResetChoose() {
  if (auto* mark = Obj_Choose()) mark->SetActive(false);
}

void ChoiceIcon::ShowChoose() {
  if (auto* mark = Obj_Choose()) mark->SetActive(true);
}

void ChoiceIcon::ShowPicture(const std::string& spriteName) {
  auto* image = Image_Icon();
  if (!image) return;
  image->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::DressUpIcon, spriteName));
  image->SetNativeSize();
}

void ChoiceIcon::SetLock(bool locked) {
  IsLock = locked;
  if (auto* badge = Obj_Lock()) badge->SetActive(locked);
}
