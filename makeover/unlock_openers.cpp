/*
 * Registers one opener for each unlock popup, both built from the same template, which finds or
 * makes the popup and then shows it.
 */
#include "makeover/unlock_openers.h"

#include <string>

#include "core/ui/popup_openers.h"
#include "makeover/ui_decorate_unlock.h"
#include "makeover/ui_dress_up_unlock.h"

namespace {

template <class Popup, class Row>
void RegisterUnlockOpener(PopupId id) {
  PopupOpeners::Register(id, [](const std::string& key) {
    Popup* popup = nullptr;
    if (key.empty()) {
      popup = Popup::Instance.get();
    } else if (auto row = Row::Tem(key)) {
      popup = Popup::Create(*row);
    }
    // Nothing to show: no popup is alive for an empty key, the key has no row, or Create gave
    // none.
    if (!popup) return false;
    popup->UIAppear();
    return true;
  });
}

}  // namespace

void RegisterUnlockOpeners() {
  RegisterUnlockOpener<UIDecorateUnlock, DecorateTemplate>(PopupId::UIDecorateUnlock);
  RegisterUnlockOpener<UIDressUpUnlock, DressUpTemplate>(PopupId::UIDressUpUnlock);
}
