#include "framework/platform/waitting_dialog.h"

#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"

host::Handle<WaittingDialog>& WaittingDialog::Slot() {
  static host::Handle<WaittingDialog> live;
  return live;
}

WaittingDialog* WaittingDialog::instance() {
  return Slot().get();
}

void WaittingDialog::Show() {
  if (!instance()) {
    auto* object = host::Resources::Instantiate(kTemplate);
    if (!object) return;
    object->AddComponent<WaittingDialog>();
  }
}

void WaittingDialog::Hide() {
  if (auto* dialog = instance()) host::GameObject::Destroy(dialog->gameObject());
}

void WaittingDialog::OnWake() {
  Slot() = this;
  host::GameObject::KeepAcrossLoads(gameObject());
}

void WaittingDialog::OnDestroyed() {
  if (Slot().get() == this) Slot().reset();
}
