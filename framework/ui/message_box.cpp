/*
 * Opens message dialogs, fills them and closes them again. Create instantiates the template under
 * the root canvas, adds the component and passes the text to SetContent; waking localizes the
 * labels and binds the confirm button. Both of those go through the one services object held in
 * the engine's seam, so it has to be installed before the first Create.
 */
#include "framework/ui/message_box.h"

#include "framework/nubo_utils.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/seam.h"
#include "host/ui/canvas.h"
#include "host/weak_call.h"

void MessageBox::SetServices(std::shared_ptr<MessageBoxServices> services) {
  host::Seam<MessageBoxServices>::Install(std::move(services));
}

MessageBoxServices* MessageBox::GetServices() {
  return host::Seam<MessageBoxServices>::Get();
}

void MessageBox::Create(const std::string& description) {
  auto* canvas = NuboUtils::RootCanvas();
  if (!canvas) {
    host::Log::Error("message box not opened: no root canvas");
    return;
  }
  auto* object = NuboUtils::Instantiate(kTemplate, &canvas->transform());
  if (!object) {
    host::Log::Error(std::string("message box not opened: no template ") + kTemplate);
    return;
  }
  object->AddComponent<MessageBox>()->SetContent(description);
}

void MessageBox::LocalizeActiveTexts(host::GameObject* root) {
  if (!root) return;
  auto* services = GetServices();
  // With false, switched-off labels are passed over and keep the text they have.
  for (auto* label : root->GetComponentsInChildren<host::ui::Text>(false)) {
    const std::string& name = label->gameObject()->name();
    if (name.empty() || name.front() != '@') continue;
    auto localized = services ? services->Text(name) : std::nullopt;
    if (!localized) host::Log::Error("no text for the key " + name);
    // A missing row or missing services leaves the key itself on screen, such as "@title".
    label->SetText(localized.value_or(name));
  }
}

void MessageBox::OnWake() {
  LocalizeActiveTexts(gameObject());
  auto* services = GetServices();
  if (!services ||
      !services->BindClick(ccconfirm(), host::WeakCall(this, &MessageBox::OnClickConfirm))) {
    host::Log::Error("message box: its confirm button cannot be bound");
  }
}

void MessageBox::SetContent(const std::string& description) {
  auto* text = ccText_Text();
  auto* content = ccContent_RectTransform();
  if (!text || !content) {
    host::Log::Error("message box template lacks its Text or Content node");
    return;
  }
  // The text goes in first because the height is measured from it: a preferred height of 240 gives
  // a content height of 340.
  text->SetText(description);
  content->SetSize({content->size().x, text->preferredHeight() + 100});
}

void MessageBox::OnClickConfirm() {
  host::GameObject::Destroy(gameObject());
}
