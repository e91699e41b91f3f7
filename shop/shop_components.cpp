#include "shop/shop_components.h"

#include "host/resources.h"
#include "shop/tool_buy_item.h"

void RegisterShopComponents() {
  host::ComponentRegistry::Register<ToolBuyItem>("ToolBuyItem");
}
