/*
 * Keeps one opener per PopupId in a table indexed by the id's number, and one name per id in a
 * matching array. OpenByName turns text into an id and goes on through Open, so both routes use
 * the same table. A missing opener and an unknown name end in the same warning and false.
 */
#include "core/ui/popup_openers.h"

#include <array>

#include "host/log.h"

namespace {

// The order must be that of PopupId, since the id's number is the index: UIRevive is 1 and finds
// the second name. A new id needs its name at the same place.
constexpr std::array<std::string_view, kPopupIdCount> kNames = {
    "UIWin",           "UIRevive",     "UILoseLife", "UILose",
    "UILife",          "UIBuyTool",    "UIGetTool",  "UITurnTable",
    "UIDiscountShop",  "UIRate",       "UISetting",  "UIGetRes",
    "UIGame",          "UITilesGuide", "UIGetBoom",  "MoreGameViewVideo",
    "Decorate",        "DressUp",      "MakeUp",     "UIDecorateUnlock",
    "UIDressUpUnlock",
};

// Built at first use, so an opener can be registered even while other static objects are still
// being set up.
std::array<PopupOpeners::Opener, kPopupIdCount>& Table() {
  static std::array<PopupOpeners::Opener, kPopupIdCount> table;
  return table;
}

bool NothingToOpen(std::string_view name) {
  host::Log::Warning("no popup " + std::string(name) + " to open; nothing done");
  return false;
}

}  // namespace

std::string_view PopupName(PopupId id) {
  return kNames[static_cast<size_t>(id)];
}

// The match is exact, including case and spaces.
std::optional<PopupId> PopupByName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PopupId>(i);
  return std::nullopt;
}

// Registering again replaces the earlier opener for that id.
void PopupOpeners::Register(PopupId id, Opener opener) {
  Table()[static_cast<size_t>(id)] = std::move(opener);
}

bool PopupOpeners::Open(PopupId id, const std::string& argument) {
  const auto& opener = Table()[static_cast<size_t>(id)];
  if (!opener) return NothingToOpen(PopupName(id));
  return opener(argument);
}

bool PopupOpeners::OpenByName(const std::string& name, const std::string& argument) {
  auto id = PopupByName(name);
  if (!id) return NothingToOpen(name);
  return Open(*id, argument);
}
