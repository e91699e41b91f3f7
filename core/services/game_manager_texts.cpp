// GameManager: texts, values and the home counters.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/config/discount_shop_template.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/price_text.h"
#include "core/services/scene_links.h"
#include "framework/platform/nubo_application.h"
#include "host/ascii.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/tween/value_tweens.h"
#include "host/ui/event_system.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"

// A missing key is logged and returned as the text, so a caller always has something to display
// and the gap is visible on screen.
std::string GameManager::GetText(const std::string& key) {
  auto row = StringTemplate::Tem(key);
  if (!row) {
    host::Log::Error("no text for the key " + key);
    return key;
  }
  // Right-to-left scripts are shaped by the renderer (Text::rightToLeft),
  // so the text goes out as the table holds it.
  return row->text;
}

// Gives a countdown while unlimited time is left or a life is missing, and the fixed text
// otherwise. Minutes are neither padded nor turned into hours: 125 gives "2:05" and 3600 gives
// "60:00".
std::string GameManager::GetShowTime(int value, bool isUnLimitShow) {
  if ((value > 0 && isUnLimitShow) || !PlayerData::Instance().IsMaxLifeCount()) {
    int seconds = value % 60;
    afterValue = (seconds <= 9 ? "0" : "") + std::to_string(seconds);
    return std::to_string(value / 60) + ":" + afterValue;
  }
  return GetText("@3019");
}

std::string GameManager::GetSystemLanguage() {
  // Lower-casing first lets one search match "Chinese" and "ChineseTraditional" alike; any other
  // language counts as "en".
  return host::AsciiLower(ConfigManager::SystemLanguage()).find("chinese") != std::string::npos
             ? "cn"
             : "en";
}

// Returns 0 when the main row or its parameter row is absent.
int GameManager::GetTileTotalCount() {
  auto main = GetMainTemplate();
  return main && main->OrchidPara ? main->OrchidPara->TileTypeCount : 0;
}

// Both outputs are cleared first, so an early return leaves them empty. Once the product is found,
// price stays set even if no earlier price can be formed, and callers must expect an empty
// originPrice.
void GameManager::GetDicountIapPrice(const DiscountShopTemplate& dst, std::string& price,
                                     std::string& originPrice) {
  price.clear();
  originPrice.clear();
  auto* app = Facade();
  if (!app) return;
  const auto& products = app->iapProdcuts();
  if (products.empty()) {
    host::Log::Error("sale bundle price: the product table is empty");
    return;
  }
  // The first product is the default; just the two tags below take the id from the row.
  std::string id = products.front().productId();
  const std::string tag = host::AsciiLower(app->appTag());
  if (tag == "en_gp") id = dst.EN_GP_ProductId;
  if (tag == "en_ios") id = dst.EN_iOS_ProductId;
  const auto& map = app->iapProdcutsMap();
  auto product = map.find(id);
  if (product == map.end()) {
    host::Log::Error("sale bundle price: no product " + id);
    return;
  }
  price = product->second.price();

  // The first number of the store's text, divided by the factor, written as
  // the store wrote it.
  const float factor = dst.Dicount;
  // Written as a negation so that a NaN factor is turned away too, along with 0, negative values
  // and those above 1.
  if (!(factor > 0 && factor <= 1)) return;
  auto parsed = PriceText::Parse(price);
  if (!parsed) return;
  // WithValue rounds to the decimals of the store's text, which absorbs the float error of the
  // factor: 1299 / 0.3f is slightly below 4330 and is still written as 4,330.00.
  if (auto before = parsed->WithValue(parsed->value / static_cast<double>(factor)))
    originPrice = *before;
}

bool GameManager::CheckHasGuide(EnumGuidePoint egp) {
  return !PlayerData::Instance().HasFinishGuide(egp);
}

// Loaded on the first call and then shared, so a change to the material shows on everything that
// uses it.
std::shared_ptr<host::ui::Material> GameManager::GetGrayMaterial() {
  if (!UIGray) UIGray = host::ui::LoadMaterial("Effect/Materials/UIGray");
  return UIGray;
}

bool GameManager::IsPointOverUIGameObject() {
  auto* events = host::Engine::Instance() ? host::ui::EventSystem::current() : nullptr;
  return events && events->IsPointerOverGameObject();
}

// --- Home counters -----------------------------------------------------------------

void GameManager::UpgradeResItem(float time) {
  if (auto* home = SceneLinks::Home()) home->UpdateRes(time);
}

void GameManager::UpdateResItem(bool isCrystal, float time) {
  auto* home = SceneLinks::Home();
  if (!home) return;
  if (isCrystal) {
    home->UpdateRes_Crystal(time);
  } else {
    home->UpdateRes_Gold(time);
  }
}

// Only the text counts down; the saved gold stays as it is. With 500 saved and a cost of 100 the
// counter ends at 400.
void GameManager::CostGoldForShow(int costNubmer) {
  auto* home = SceneLinks::Home();
  auto* text = home ? home->ccMoneyNumber_Text() : nullptr;
  if (!text) return;
  const int target = PlayerData::Instance().GetGoldNumber() - costNubmer;
  const std::string& shown = text->text();
  int from = 0;
  auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), from);
  // The number must fill the whole text, otherwise "1,200" would be read as 1. On failure the
  // count starts from the saved gold.
  if (error != std::errc() || end != shown.data() + shown.size()) {
    host::Log::Warning("the gold counter shows no number: \"" + shown + "\"");
    from = target + costNubmer;
  }
  // The text may be destroyed during the second the count takes, so each step asks the handle
  // again.
  host::Handle<host::ui::Text> handle(text);
  host::tween::Counter(from, target, 1.0f, [handle](int value) {
    if (auto* t = handle.get()) t->SetText(std::to_string(value));
  }).SetTarget(text);
}
