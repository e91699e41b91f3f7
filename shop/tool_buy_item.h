#pragma once
// One package slot of the tool shop: the package's icon in one of its styles,
// its description, its count, an optional discount badge, and either the buy
// button or, once bought, the grey one. Its parts are named in the template
// by paths relative to the slot:
//   {"type": "ToolBuyItem", "Img_IconList": [...], "Obj_StyleList": [...],
//    "Text_Des": "...", "Text_Number": "...", "Text_Gray": "...",
//    "Text_Discount": "...", "Button_Iap": "...", "Button_Gray": "..."}
#include <functional>
#include <string>
#include <vector>

#include "core/config/config_table.h"
#include "core/config/tool_shop_template.h"
#include "host/component.h"
#include "host/ui/object_ref.h"

namespace host::ui {
class Button;
class Image;
class Text;
}  // namespace host::ui

class ToolBuyItem : public host::Component {
 public:
  HOST_COMPONENT(ToolBuyItem)
  HOST_PROPERTIES(ToolBuyItem, host::Field("Img_IconList", &ToolBuyItem::icons_),
                  host::Field("Obj_StyleList", &ToolBuyItem::styles_),
                  host::Field("Text_Des", &ToolBuyItem::des_),
                  host::Field("Text_Number", &ToolBuyItem::number_),
                  host::Field("Text_Gray", &ToolBuyItem::gray_),
                  host::Field("Text_Discount", &ToolBuyItem::discount_),
                  host::Field("Button_Iap", &ToolBuyItem::iap_),
                  host::Field("Button_Gray", &ToolBuyItem::grayButton_),
                  host::Kept(&ToolBuyItem::ProductID), host::Kept(&ToolBuyItem::_ToolShopTemplate))

  void OnFirstFrame() override { BindButtons(); }

  // Shows the package of that ToolShopTemplate key.
  void InitInfo(const std::string& toolShopKey);
  void SetStyle(int style);
  void SetIcon(const std::string& iconName);
  void OnClickGray();
  void OnClickIapBuy();

  std::string ProductID;
  ConfigRef<ToolShopTemplate> _ToolShopTemplate;

  std::vector<host::ui::Image*> Img_IconList() const;
  std::vector<host::GameObject*> Obj_StyleList() const;
  host::ui::Text* Text_Des() const;
  host::ui::Text* Text_Number() const;
  host::ui::Text* Text_Gray() const;
  host::ui::Text* Text_Discount() const;
  host::ui::Button* Button_Iap() const;
  host::ui::Button* Button_Gray() const;

  // The grant of a bought package: its Remap, Tips and Undo counts (each when
  // above 0), in that order, each with fly(count); then the key is recorded.
  static void Grant(const ToolShopTemplate& row, const std::function<void(int)>& fly);

 private:
  void BindButtons();
  // The answer to the purchase of row (the slot may show another row by now).
  void OnPurchased(bool result, const ToolShopTemplate& row);

  std::vector<host::ui::ObjectRef> icons_, styles_;
  host::ui::ObjectRef des_, number_, gray_, discount_, iap_, grayButton_;
  bool bound_ = false;
};
