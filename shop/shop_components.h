#pragma once
// Registers the shop's template component types ("ToolBuyItem") and its
// popups' openers with PopupOpeners: "UIBuyTool" and "UIGetTool", whose
// argument is the EnumAdPosition of the tool (3 Tips, 4 Undo, 5 Remap), and
// "UIGetRes" (the free-crystal popup over the running scene), whose argument
// is the popup to show again when it closes ("Life", "Decorate", "DressUp").
void RegisterShopComponents();
