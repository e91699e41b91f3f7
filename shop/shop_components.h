#pragma once
// Registers the shop's template component types ("ToolBuyItem").
void RegisterShopComponents();
