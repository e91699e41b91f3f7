/*
 * Ties a type button's tap and dropdown to the images it shows or hides. A tap toggles by
 * HideStatus, while the colour both displays the state and gates the tap, so ShowObjects and
 * HideObjects change the two together. The derived classes fill DropDownDic and the options in the
 * same order, which lets ShowKey turn a key into an option's position.
 */
#include "makeover/view_type_button.h"

#include "host/handle.h"
#include "host/weak_call.h"
#include "makeover/view_controller.h"

void ViewTypeButton::OnFirstFrame() {
  // The dropdown's listener captures a handle instead of this and checks it on each change, so a
  // change that arrives after the component is gone does nothing.
  host::Handle<ViewTypeButton> self(this);
  if (auto* button = Button_Click())
    button->onClick.AddListener(host::WeakCall(this, &ViewTypeButton::OnClickButton));
  if (auto* dropdown = Dropdown_Item())
    dropdown->onValueChanged.AddListener([self](int index) {
      if (auto* b = self.get()) b->OnClickDropDown(index);
    });
}

host::ui::Button* ViewTypeButton::Button_Click() const {
  return button_.GetComponent<host::ui::Button>(gameObject());
}
host::ui::Text* ViewTypeButton::Text_ShowName() const {
  return caption_.GetComponent<host::ui::Text>(gameObject());
}
host::ui::Dropdown* ViewTypeButton::Dropdown_Item() const {
  return dropdown_.GetComponent<host::ui::Dropdown>(gameObject());
}

host::Color ViewTypeButton::Status() const {
  auto* button = Button_Click();
  auto* image = button ? button->gameObject()->GetComponent<host::ui::Image>() : nullptr;
  return image ? image->color() : ViewController::kWhite;
}

void ViewTypeButton::SetStatus(host::Color color) {
  auto* button = Button_Click();
  if (auto* image = button ? button->gameObject()->GetComponent<host::ui::Image>() : nullptr)
    image->SetColor(color);
}

void ViewTypeButton::OnClickButton() {
  if (Status() == ViewController::kWhite) return;
  if (HideStatus)
    ShowObjects();
  else
    HideObjects();
}

void ViewTypeButton::ShowObjects() {
  HideStatus = false;
  for (auto* object : HideOrShowObjList) object->SetActive(true);
  SetStatus(ViewController::kGreen);
}

void ViewTypeButton::HideObjects() {
  HideStatus = true;
  for (auto* object : HideOrShowObjList) object->SetActive(false);
  SetStatus(ViewController::kRed);
}

void ViewTypeButton::FillDropdown(const std::vector<std::string>& options) {
  auto* dropdown = Dropdown_Item();
  if (!dropdown) return;
  dropdown->ClearOptions();
  if (auto* caption = dropdown->captionText()) caption->SetText("None");
  dropdown->AddOptions(options);
}

void ViewTypeButton::ShowKey(const std::string& caption, const std::string& key) {
  auto* dropdown = Dropdown_Item();
  if (!dropdown) return;
  auto at = DropDownDic.find(key);
  // Setting the value with its change event would run OnClickDropDown and apply the item again.
  // The text is written after the value, so the given caption stands even where it differs from
  // the option, as with the blank one of SetButtonStatusRed.
  dropdown->SetValueWithoutNotify(at == DropDownDic.end() ? 0 : at->second);
  if (auto* text = dropdown->captionText()) text->SetText(caption);
}

std::string ViewTypeButton::CaptionText() const {
  auto* dropdown = Dropdown_Item();
  auto* text = dropdown ? dropdown->captionText() : nullptr;
  return text ? text->text() : std::string();
}
