#pragma once
// One prize slot of the lucky wheel: the prize's icon and amount, the
// top-prize badge and the done mark. Its parts are named in the template by
// paths relative to the slot:
//   {"type": "RollItem", "Image_Icon": "...", "Text_Number": "...",
//    "Obj_Finish": "...", "Obj_TopPrize": "...", "Text_TopPrize": "..."}
// The slot turns about its own origin, so its parts sit off centre on the
// side its rotation points to.
#include <optional>
#include <string>

#include "core/config/config_table.h"
#include "core/config/turn_table_template.h"
#include "host/component.h"
#include "host/ui/object_ref.h"

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

class RollItem : public host::Component {
 public:
  HOST_COMPONENT(RollItem)
  HOST_PROPERTIES(RollItem, host::Field("Image_Icon", &RollItem::icon_),
                  host::Field("Text_Number", &RollItem::number_),
                  host::Field("Obj_Finish", &RollItem::finish_),
                  host::Field("Obj_TopPrize", &RollItem::topPrize_),
                  host::Field("Text_TopPrize", &RollItem::topPrizeText_),
                  host::Kept(&RollItem::Index), host::Kept(&RollItem::PrizeIndex),
                  host::Kept(&RollItem::_TurnTableTemplate))

  // The badge's text, "@3036" as stored.
  void OnFirstFrame() override;

  // Sets the slot up from its prize row: place, badge, amount, icon, and
  // the done mark while the saved spin index has reached its prize.
  void InitRollItemInfo(ConfigRef<TurnTableTemplate> row);
  // The amount label of a prize: whole minutes and "@4004" for unlimited
  // lives, else the count; nullopt for a kind outside drill..tips.
  static std::optional<std::string> NumberText(const TurnTableTemplate& row);

  int Index = 0;       // PosId: the slot's place around the wheel
  int PrizeIndex = 0;  // PrizeRound: the spin that wins it
  ConfigRef<TurnTableTemplate> _TurnTableTemplate;

  host::ui::Image* Image_Icon() const;
  host::ui::Text* Text_Number() const;
  host::GameObject* Obj_Finish() const;
  host::GameObject* Obj_TopPrize() const;
  host::ui::Text* Text_TopPrize() const;

 private:
  host::ui::ObjectRef icon_, number_, finish_, topPrize_, topPrizeText_;
};
