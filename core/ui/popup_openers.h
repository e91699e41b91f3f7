#pragma once
// How a screen opens a popup that lives in a library above its own (the
// puzzle scene opens the result and tool popups, the lives popup the
// free-crystal popup): the library that holds the popup registers an opener
// for its PopupId when its components are registered, and the caller opens
// it by that id, so a misspelt popup fails the build. Without an opener the
// call is logged and does nothing. Scripts name popups by class name as text;
// PopupByName maps that name to the id.
//
//   PopupOpeners::Register(PopupId::UIWin, [](const std::string&) { ...; return true; });
//   PopupOpeners::Open(PopupId::UIBuyTool, "3");   // the argument is the opener's
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Every popup one library opens in another, named after its class (the
// choice panels Decorate, DressUp and MakeUp after the home scene's methods).
enum class PopupId {
  UIWin,
  UIRevive,
  UILoseLife,
  UILose,
  UILife,
  UIBuyTool,
  UIGetTool,
  UITurnTable,
  UIDiscountShop,
  UIRate,
  UISetting,
  UIGetRes,
  UIGame,
  UITilesGuide,
  UIGetBoom,
  MoreGameViewVideo,
  Decorate,
  DressUp,
  MakeUp,
  UIDecorateUnlock,
  UIDressUpUnlock,
};
inline constexpr int kPopupIdCount = static_cast<int>(PopupId::UIDressUpUnlock) + 1;

std::string_view PopupName(PopupId id);
std::optional<PopupId> PopupByName(std::string_view name);

class PopupOpeners {
 public:
  // Opens the popup; false when it could not be opened (no scene for it,
  // bad argument).
  using Opener = std::function<bool(const std::string& argument)>;

  // A null opener removes the one registered.
  static void Register(PopupId id, Opener opener);
  // False (and a log line) when none is registered or the opener refused.
  static bool Open(PopupId id, const std::string& argument = {});
  // The same for a name given as text (a script's); an unknown name is
  // logged as a popup with no opener.
  static bool OpenByName(const std::string& name, const std::string& argument = {});
};
