/*
 * Fills one shop slot from a ToolShopTemplate row and carries its purchase through to the grant.
 * InitInfo picks the row, the visible button, the platform product and the texts; a press then
 * goes through OnClickIapBuy to the application's IapBuy, whose answer arrives later in
 * OnPurchased, or in the callback itself if the slot is gone. PlayerData holds what is owned,
 * while the UIBuyTool instance tracks which packages still await an answer. InitInfo has to run
 * before a press can buy, since without a row OnClickIapBuy returns at once.
 */
#include "shop/tool_buy_item.h"

#include <algorithm>

#include "core/app/game_application.h"
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/ui/tessel_atlas.h"
#include "host/ascii.h"
#include "host/log.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "shop/ui_buy_tool.h"

using namespace popup_parts;

// References that resolve to no Image are skipped, so the result may be shorter than icons_ and
// callers need no null check.
std::vector<host::ui::Image*> ToolBuyItem::Img_IconList() const {
  std::vector<host::ui::Image*> out;
  for (const auto& r : icons_)
    if (auto* i = r.GetComponent<host::ui::Image>(gameObject())) out.push_back(i);
  return out;
}

// SetStyle counts positions in the list returned here, after unresolved references are dropped,
// not positions in styles_.
std::vector<host::GameObject*> ToolBuyItem::Obj_StyleList() const {
  std::vector<host::GameObject*> out;
  for (const auto& r : styles_)
    if (auto* o = r.Get(gameObject())) out.push_back(o);
  return out;
}

host::ui::Text* ToolBuyItem::Text_Des() const {
  return des_.GetComponent<host::ui::Text>(gameObject());
}
host::ui::Text* ToolBuyItem::Text_Number() const {
  return number_.GetComponent<host::ui::Text>(gameObject());
}
host::ui::Text* ToolBuyItem::Text_Gray() const {
  return gray_.GetComponent<host::ui::Text>(gameObject());
}
host::ui::Text* ToolBuyItem::Text_Discount() const {
  return discount_.GetComponent<host::ui::Text>(gameObject());
}
host::ui::Button* ToolBuyItem::Button_Iap() const {
  return iap_.GetComponent<host::ui::Button>(gameObject());
}
host::ui::Button* ToolBuyItem::Button_Gray() const {
  return grayButton_.GetComponent<host::ui::Button>(gameObject());
}

// Reached from both OnFirstFrame and InitInfo, whichever runs first; bound_ makes the second call
// do nothing, so each handler is bound once.
void ToolBuyItem::BindButtons() {
  if (bound_) return;
  bound_ = true;
  popup_parts::Bind(Button_Iap(), this, &ToolBuyItem::OnClickIapBuy);
  popup_parts::Bind(Button_Gray(), this, &ToolBuyItem::OnClickGray);
}

// May be called again on a slot already in use, so it sets button visibility and interactability
// afresh. An unknown key leaves the row null and returns before the display is touched.
void ToolBuyItem::InitInfo(const std::string& toolShopKey) {
  BindButtons();
  _ToolShopTemplate = ToolShopTemplate::Tem(toolShopKey);
  if (!_ToolShopTemplate) return;
  const auto& row = *_ToolShopTemplate;
  auto* iap = Button_Iap();
  auto* grayButton = Button_Gray();
  // Both buttons are hidden first, then the one matching the saved purchase is shown, so a reused
  // slot never keeps the previous package's button beside its own.
  if (iap) iap->gameObject()->SetActive(false);
  if (grayButton) grayButton->gameObject()->SetActive(false);
  const bool bought = PlayerData::Instance().HasBuyToolPackage(row.key);
  if (auto* shown = bought ? grayButton : iap) shown->gameObject()->SetActive(true);
  // A purchase of this package still unanswered keeps it from being bought twice.
  auto* shop = UIBuyTool::Instance.get();
  SetButtonOn(iap, !(shop && shop->PackagePending(row.key)));

  // The product id depends on the build's tag, compared in lower case. Another tag leaves
  // ProductID as it was, and an empty one makes OnClickIapBuy refuse.
  if (auto* app = GameApplication::Instance()) {
    const std::string tag = host::AsciiLower(app->appTag());
    if (tag == "en_gp") ProductID = row.EN_GP_ProductId;
    if (tag == "en_ios") ProductID = row.EN_iOS_ProductId;
  }
  // The badge is the text's parent object, so hiding it takes the text along. 100 or more means no
  // discount; 20 fills the {0} of the format and reads "20% OFF".
  if (auto* text = Text_Discount()) {
    auto* badge = text->gameObject()->parent();
    if (row.Dicount >= 100) {
      Show(badge, false);
    } else {
      Show(badge, true);
      std::string format = RowText("@3025");
      auto at = format.find("{0}");
      if (at != std::string::npos) format.replace(at, 3, std::to_string(row.Dicount));
      text->SetText(format);
    }
  }
  SetStyle(row.NumberType);
  SetIcon(row.key);
  SetText(Text_Des(), row.Des ? row.Des->text : std::string());
  // The key decides which count is displayed, with Remap as the fallback: "Undo02" with an
  // UndoCount of 8 shows "+8". Grant goes by the row's counts instead, not by the key.
  const bool tips = row.key.find("Tips") != std::string::npos;
  const bool undo = row.key.find("Undo") != std::string::npos;
  const int count = tips ? row.TipsCount : undo ? row.UndoCount : row.RemapCount;
  SetText(Text_Number(), "+" + std::to_string(count));
  SetText(Text_Gray(), "+" + std::to_string(count));
}

// Styles count from 1: style 3 turns on list[2]. With three styles, 0 or 4 leaves them all hidden
// and logs an error.
void ToolBuyItem::SetStyle(int style) {
  auto list = Obj_StyleList();
  for (auto* o : list) o->SetActive(false);
  if (style >= 1 && style <= static_cast<int>(list.size())) {
    list[static_cast<std::size_t>(style - 1)]->SetActive(true);
  } else {
    host::Log::Error("tool shop: style " + std::to_string(style) + " of " +
                     (_ToolShopTemplate ? _ToolShopTemplate->key : std::string("?")) +
                     " is not one of the slot's " + std::to_string(list.size()));
  }
}

void ToolBuyItem::SetIcon(const std::string& iconName) {
  const char* sprite = iconName.find("Tips") != std::string::npos   ? "icon_tips"
                       : iconName.find("Undo") != std::string::npos ? "icon_return"
                                                                    : "icon_refresh";
  auto picture = TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, sprite);
  for (auto* image : Img_IconList()) image->SetSprite(picture);
}

void ToolBuyItem::OnClickGray() {
  GameManager::Instance().ShowTips(RowText("@4005"));
}

// Does not record the package itself: both callers call SaveBuyToolGoods after it. A null fly is
// allowed and grants without icons.
void ToolBuyItem::Grant(const ToolShopTemplate& row, const std::function<void(int)>& fly) {
  auto& data = PlayerData::Instance();
  if (row.RemapCount > 0) {
    data.AddRemapTool(row.RemapCount);
    if (fly) fly(row.RemapCount);
  }
  if (row.TipsCount > 0) {
    data.AddTipsTool(row.TipsCount);
    if (fly) fly(row.TipsCount);
  }
  if (row.UndoCount > 0) {
    data.AddUndoTool(row.UndoCount);
    if (fly) fly(row.UndoCount);
  }
}

void ToolBuyItem::OnClickIapBuy() {
  auto* shop = UIBuyTool::Instance.get();
  auto* app = GameApplication::Instance();
  if (!_ToolShopTemplate || !app) return;
  // A purchase the platform would never answer is not started, so the shop
  // never waits for good.
  if (ProductID.empty() || !app->iapProdcutsMap().count(ProductID) || !app->CanIapByRemote) {
    host::Log::Warning("tool shop: " + _ToolShopTemplate->key + " cannot be bought now (product '" +
                       ProductID + "')");
    GameManager::Instance().ShowTips(RowText("@4001"));
    return;
  }
  // What is paid for must be kept: no purchase while the progress cannot be saved.
  if (!app->ProgressCanBeSaved()) {
    host::Log::Warning("tool shop: no purchase of " + _ToolShopTemplate->key +
                       " while the progress cannot be saved");
    GameManager::Instance().ShowTips(RowText("@4007"));
    return;
  }
  // Marked as under way before IapBuy is called, so an answer arriving during that call already
  // finds the package pending and Close off.
  SetButtonOn(Button_Iap(), false);
  if (shop) shop->PurchaseStarted(_ToolShopTemplate->key);
  // The answer may come after the slot was destroyed or given another row. The handle then yields
  // null instead of a dangling pointer, and the captured row remains the one that was paid for.
  host::Handle<ToolBuyItem> self(this);
  ConfigRef<ToolShopTemplate> row = _ToolShopTemplate;
  app->IapBuy(ProductID, [self, row](bool result, const std::string&, const std::string&) {
    if (auto* item = self.get()) return item->OnPurchased(result, *row);
    // The shop went with its scene: what was paid is still granted.
    if (result && !PlayerData::Instance().HasBuyToolPackage(row->key)) {
      Grant(*row, nullptr);
      PlayerData::Instance().SaveBuyToolGoods(row->key);
    }
  });
}

void ToolBuyItem::OnPurchased(bool result, const ToolShopTemplate& row) {
  auto* shop = UIBuyTool::Instance.get();
  auto& manager = GameManager::Instance();
  if (!result) {
    // The pending mark is cleared before it is read back. The button follows the package shown
    // now, which may differ from row and have its own purchase still open.
    if (shop) shop->PurchaseEnded(row.key);
    SetButtonOn(Button_Iap(),
                !(shop && _ToolShopTemplate && shop->PackagePending(_ToolShopTemplate->key)));
    manager.Track(
        "zq_toolstore_buy",
        {{"ABT", ABTestManager::abtValue()}, {"iapId", row.key}, {"state", std::int32_t{0}}});
    return;
  }
  Show(Button_Iap() ? Button_Iap()->gameObject() : nullptr, false);
  Show(Button_Gray() ? Button_Gray()->gameObject() : nullptr, true);
  // Capturing row by reference works because Grant calls fly before it returns. SortOrder, 1 to 3,
  // selects the place the icons start from.
  Grant(row, [shop, &row](int count) {
    if (shop) shop->FlyTool(row.SortOrder, count);
  });
  manager.Track(
      "zq_toolstore_buy",
      {{"ABT", ABTestManager::abtValue()}, {"iapId", row.key}, {"state", std::int32_t{1}}});
  // Recorded before Bought, which on a hidden shop refreshes the level's tool counters at once;
  // the grant has to be in PlayerData by then.
  PlayerData::Instance().SaveBuyToolGoods(row.key);
  if (shop) shop->Bought(row.key);
}
