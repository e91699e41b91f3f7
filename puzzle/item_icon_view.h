#pragma once
// One tile of the board: the component on the child "ItemIcon" of a board
// slot (template "UI/Prefabs/ItemIcon"). It knows its cell, layer and kind,
// draws its face from the Tiles atlas (plain when free, "_unactive" and a
// grey board when covered, a question face for a question tile) and sends
// itself to the tray when tapped.
//
// The template's children "Image_Bg", "Image_Icon" and "Button_Click" are
// found by name when the view wakes; a missing one is logged, naming it.
#include <string>

#include "host/component.h"
#include "host/handle.h"
#include "puzzle/level/triple_town_data.h"

namespace host {
class Transform;
}
namespace host::ui {
class Button;
class Image;
}  // namespace host::ui

class ItemIconView : public host::Component {
 public:
  HOST_COMPONENT(ItemIconView)
  HOST_PROPERTIES(ItemIconView, host::Kept(&ItemIconView::Type), host::Kept(&ItemIconView::Layer),
                  host::Kept(&ItemIconView::IsSetIcon), host::Kept(&ItemIconView::Data),
                  host::Kept(&ItemIconView::IsMoving), host::Kept(&ItemIconView::ShowMask))

  static constexpr int kSpecialKind = 99;
  static constexpr const char* kSpecialFace = "S01";

  int Type = 0;
  int Layer = 0;
  bool IsSetIcon = false;
  ItemIconData Data;
  host::ui::Image* Image_Bg = nullptr;
  host::ui::Image* Image_Icon = nullptr;
  host::ui::Button* Button_Click = nullptr;
  host::Transform* OriginParent = nullptr;
  bool IsMoving = false;
  bool ShowMask = false;

  void OnWake() override;
  void OnFirstFrame() override;

  void Init(int x, int y, int layer, int id, int type, bool select);
  void OnClickItemIcon();
  // The tap (also how the tools pull a tile): into the tray, off the board.
  void ItemMove();
  void Mask(bool canClick);
  void ShowIcon();
  void ShowMaskIcon();
  void ForceShowIcon();
  void ShowUnMaskIcon();
  void SetButtonEnabled(bool enabled);
  bool ButtonEnabled() const;

  // The face sprite name of a kind in an art set ("tile_season01_" + kind,
  // "S01" for the special kind), with "_unactive" when covered.
  static std::string FaceName(const std::string& artSet, int kind, bool covered);

 private:
  // Finds the three children by name (once per object).
  bool BindChildren();
  void SetFace(const std::string& sprite);
  void SetBoard(const std::string& sprite);
  std::string Face(bool covered) const;

  host::Handle<host::ui::Image> bg_;
  host::Handle<host::ui::Image> icon_;
  host::Handle<host::ui::Button> button_;
  bool bound_ = false;
  bool clickBound_ = false;
  // The face Mask last drew (free, covered, question), -1 after any other
  // face change: the cover test runs after every tap and redraws only
  // what changed.
  int maskShown_ = -1;
};
