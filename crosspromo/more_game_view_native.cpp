#include "crosspromo/more_game_view_native.h"

#include "crosspromo/more_game_group.h"
#include "host/ui/button.h"

void MoreGameViewNative::Display(MoreGameGroup* site) {
  MoreGameView::Display(site);
  if (auto* button = gameObject()->GetComponent<host::ui::Button>()) {
    host::Handle<MoreGameViewNative> self(this);
    button->onClick.AddListener([self] {
      if (auto* view = self.get()) view->Present();
    });
  }
  if (!site) return;
  SetText("Description", site->material().description);
  SetText("Title", site->material().title);
}
