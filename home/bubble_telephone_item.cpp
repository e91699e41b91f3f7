/*
 * Fills one chat message and sizes its background by the byte count of the text, leaving the row
 * count in AddScaleY for the chat to stack later messages by.
 */
#include "home/bubble_telephone_item.h"

#include "core/services/game_manager.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/log.h"

// 80 bytes of Chinese give 80 / 36 = 2, so height 140, moveY -20 and 3 rows; 95 bytes of English
// count as 105, so 105 / 25 = 4, height 220, moveY -60 and 5 rows.
BubbleTelephoneItem::Size BubbleTelephoneItem::SizeFor(std::size_t bytes, bool chinese) {
  int n = static_cast<int>(bytes);
  if (!chinese && n > 90) n += 10;
  const int perRow = chinese ? 36 : 25;
  const bool isShort = chinese ? n <= 72 : n <= 50;
  const int rows = n / perRow + 1;
  if (isShort) return {100, 0, rows};
  const int r = n / perRow;
  return {40.0f * static_cast<float>(r) + 60, 20.0f - 20.0f * static_cast<float>(r), rows};
}

void BubbleTelephoneItem::InitShowInfo(const StringTemplate* text, const std::string& icon) {
  if (auto* head = ccImage_IconHead_Image())
    head->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, icon));
  IsChinese = GameManager::Instance().GetSystemLanguage() == "cn";
  const std::string value = text ? text->text : std::string();
  host::Log::Info(text ? text->key : std::string());
  auto size = SizeFor(value.size(), IsChinese);
  if (auto* bg = ccImage_Bg()) {
    auto& t = bg->transform();
    t.SetSizeDelta(host::Vec2(kWidth, size.height));
    if (size.moveY != 0) {
      auto p = t.localPosition();
      t.SetLocalPosition(host::Vec3(p.x, p.y + size.moveY, p.z));
    }
  }
  AddScaleY = size.rows;
  if (auto* info = ccText_Info_Text()) info->SetText(value);
}
