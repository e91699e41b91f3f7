/*
 * Lets other code open the shop's popups by id with a single string. Each opener creates its
 * popup, sets the fields it needs and then calls UIAppear; it returns false, with nothing shown,
 * when it rejects the argument or creation fails. RegisterShopComponents has to run before any of
 * these ids is opened.
 */
#include "shop/shop_components.h"

#include <charconv>

#include "core/services/enum_ad_position.h"
#include "core/ui/popup_openers.h"
#include "core/ui/popup_parts.h"
#include "host/resources.h"
#include "shop/roll_item.h"
#include "shop/tool_buy_item.h"
#include "shop/ui_buy_tool.h"
#include "shop/ui_discount_shop.h"
#include "shop/ui_get_res.h"
#include "shop/ui_get_tool.h"
#include "shop/ui_rate.h"
#include "shop/ui_setting.h"
#include "shop/ui_turn_table.h"

namespace {

// Accepts only a whole non-negative number: "3" passes, while "", "3x", "-1" and a value too big
// for int fail and leave position as it was.
bool ParsePosition(const std::string& argument, EnumAdPosition& position) {
  int value = 0;
  auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
  if (error != std::errc() || end != argument.data() + argument.size() || value < 0) return false;
  position = static_cast<EnumAdPosition>(value);
  return true;
}

template <class Popup>
void RegisterToolPopup(PopupId id) {
  PopupOpeners::Register(id, [](const std::string& argument) {
    // An empty argument isn't an error: it keeps this default.
    EnumAdPosition position = EnumAdPosition::TipsToolGet;
    if (!argument.empty() && !ParsePosition(argument, position)) return false;
    auto* popup = Popup::Create();
    if (!popup) return false;
    // Set before UIAppear, so the popup appears with its position known.
    popup->AdPosition = position;
    popup->UIAppear();
    return true;
  });
}

template <class Popup>
void RegisterHomePopup(PopupId id) {
  PopupOpeners::Register(id, [](const std::string& argument) {
    // These popups take no argument, so one that is given is refused rather than ignored.
    if (!argument.empty()) return false;
    auto* popup = Popup::Create();
    if (!popup) return false;
    popup->UIAppear();
    return true;
  });
}

}  // namespace

void RegisterShopComponents() {
  host::ComponentRegistry::Register<ToolBuyItem, RollItem>();
  RegisterToolPopup<UIBuyTool>(PopupId::UIBuyTool);
  RegisterToolPopup<UIGetTool>(PopupId::UIGetTool);
  RegisterHomePopup<UITurnTable>(PopupId::UITurnTable);
  RegisterHomePopup<UIDiscountShop>(PopupId::UIDiscountShop);
  RegisterHomePopup<UIRate>(PopupId::UIRate);
  // The argument is the popup to return to (UIGetRes::BeforeUI).
  PopupOpeners::Register(PopupId::UIGetRes, [](const std::string& beforeUI) {
    using namespace popup_parts;
    // The same popup serves both scenes, so the running one decides the layer.
    auto* popup = UIGetRes::Create(InHome() ? HomePopLayer() : PuzzlePopLayer());
    if (!popup) return false;
    popup->BeforeUI = beforeUI;
    popup->UIAppear();
    return true;
  });
  PopupOpeners::Register(PopupId::UISetting, [](const std::string& argument) {
    if (!argument.empty()) return false;
    auto* settings = UISetting::Create(popup_parts::HomePopLayer());
    if (!settings) return false;
    settings->IsGame = false;
    settings->UIAppear();
    return true;
  });
}
