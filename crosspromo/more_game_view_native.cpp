/*
 * Fills the card once the base shows the site: a tap on the root's own button leads to Present,
 * and the title and description go into the template's texts.
 */
#include "crosspromo/more_game_view_native.h"

#include "crosspromo/more_game_group.h"
#include "host/ui/button.h"
#include "host/weak_call.h"

void MoreGameViewNative::Display(MoreGameGroup* site) {
  MoreGameView::Display(site);
  if (auto* button = gameObject()->GetComponent<host::ui::Button>()) {
    button->onClick.AddListener(host::WeakCall(this, &MoreGameViewNative::Present));
  }
  if (!site) return;
  SetText("Description", site->material().description);
  SetText("Title", site->material().title);
}
