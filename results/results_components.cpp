/*
 * Ties popup ids to functions that build a popup in the running scene and show it. Four ids share
 * a template whose openers ignore the argument, while UILife reads a number from it and picks the
 * layer of the scene first.
 */
#include "results/results_components.h"

#include <charconv>

#include "core/services/scene_links.h"
#include "core/ui/popup_openers.h"
#include "core/ui/popup_parts.h"
#include "results/ui_life.h"
#include "results/ui_lose.h"
#include "results/ui_lose_life.h"
#include "results/ui_revive.h"
#include "results/ui_win.h"

namespace {

template <class Popup>
void RegisterLevelPopup(PopupId id) {
  // A null from Create makes the opener answer false, and UIAppear is not reached.
  PopupOpeners::Register(id, [](const std::string&) {
    auto* popup = Popup::Create();
    if (!popup) return false;
    popup->UIAppear();
    return true;
  });
}

}  // namespace

void RegisterResultsComponents() {
  RegisterLevelPopup<UIWin>(PopupId::UIWin);
  RegisterLevelPopup<UIRevive>(PopupId::UIRevive);
  RegisterLevelPopup<UILoseLife>(PopupId::UILoseLife);
  RegisterLevelPopup<UILose>(PopupId::UILose);
  PopupOpeners::Register(PopupId::UILife, [](const std::string& argument) {
    int intype = 0;
    if (!argument.empty()) {
      auto [end, error] =
          std::from_chars(argument.data(), argument.data() + argument.size(), intype);
      // The whole argument has to be a number that fits an int: "1" gives 1, while "1x" stops
      // before the end and "x" sets an error, so both are refused.
      if (error != std::errc() || end != argument.data() + argument.size()) return false;
    }
    auto* layer =
        popup_parts::InHome() ? popup_parts::HomePopLayer() : popup_parts::PuzzlePopLayer();
    auto* life = UILife::Create(layer);
    if (!life) return false;
    life->Intype = intype;
    life->UIAppear();
    return true;
  });
}
