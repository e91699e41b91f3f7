/*
 * Fills one slot of the wheel from its config row. The getters resolve the slot's parts when
 * called, InitRollItemInfo writes the row's values into them, and NumberText makes the label
 * without touching the slot. The done mark is worked out during that call, so a later spin needs
 * another call to show.
 */
#include "shop/roll_item.h"

#include "core/save/player_data.h"
#include "core/ui/popup_parts.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

using namespace popup_parts;

host::ui::Image* RollItem::Image_Icon() const {
  return icon_.GetComponent<host::ui::Image>(gameObject());
}
host::ui::Text* RollItem::Text_Number() const {
  return number_.GetComponent<host::ui::Text>(gameObject());
}
host::GameObject* RollItem::Obj_Finish() const {
  return finish_.Get(gameObject());
}
host::GameObject* RollItem::Obj_TopPrize() const {
  return topPrize_.Get(gameObject());
}
host::ui::Text* RollItem::Text_TopPrize() const {
  return topPrizeText_.GetComponent<host::ui::Text>(gameObject());
}

void RollItem::OnFirstFrame() {
  SetText(Text_TopPrize(), RowText("@3036"));
}

std::optional<std::string> RollItem::NumberText(const TurnTableTemplate& row) {
  switch (row.RewardType) {
    case RewardType::heart:
      // RewardCount is in seconds and the division drops the remainder: 5400 gives 90, and 90
      // gives 1.
      return std::to_string(row.RewardCount / 60) + RowText("@4004");
    case RewardType::drill:
    case RewardType::money:
    case RewardType::remap:
    case RewardType::tips:
      return std::to_string(row.RewardCount);
    default:
      return std::nullopt;
  }
}

void RollItem::InitRollItemInfo(ConfigRef<TurnTableTemplate> row) {
  _TurnTableTemplate = row;
  // A null row still replaces the stored one, but the slot keeps its former look and indexes.
  if (!row) return;
  Index = row->PosId;
  PrizeIndex = row->PrizeRound;
  // PosId 1 stands at 0 degrees, 2 at -60 and 6 at -300.
  transform().SetLocalEulerAngles({0, 0, 60.0f - static_cast<float>(Index) * 60.0f});
  Show(Obj_TopPrize(), row->IsTopPrize);
  Show(Obj_Finish(), false);
  // A kind without a label leaves the text as it was.
  if (auto label = NumberText(*row)) SetText(Text_Number(), *label);
  if (auto* icon = Image_Icon())
    icon->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, row->IconName));
  Show(Obj_Finish(), PlayerData::Instance().GetTurnTableIndex() >= PrizeIndex);
}
