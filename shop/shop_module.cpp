/*
 * Hands the host the shop's name and its registration function, uncalled.
 */
#include "shop/shop_module.h"

#include "shop/shop_components.h"

host::Module ShopModule() {
  return {"shop", RegisterShopComponents, nullptr};
}
