/*
 * Draws one tile and carries it from the board to the tray. A tap and a tool's pull both end in
 * ItemMove, which hands the tile to the scene and then has the cover of the remaining tiles worked
 * out again. That cover test comes back through Mask, which sets the button, the face and the
 * board sprite. Image changes pass through SetFace and SetBoard, which forget what Mask last drew,
 * so its next call redraws. Methods that need the children bind them first, so they also work
 * before the view wakes.
 */
#include "puzzle/item_icon_view.h"

#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/weak_call.h"
#include "puzzle/game_scene.h"

bool ItemIconView::BindChildren() {
  // Later calls only report whether all three were found, so a missing child is logged once and
  // not searched for again.
  if (bound_) return Image_Bg && Image_Icon && Button_Click;
  bound_ = true;
  auto* root = gameObject();
  auto find = [&](const char* name) {
    auto* o = NuboUtils::FindGameObjectByNameInAllChildren(root, name);
    if (!o)
      host::Log::Error(std::string("tile template \"UI/Prefabs/ItemIcon\": no child \"") + name +
                       "\"");
    return o;
  };
  auto* bg = find("Image_Bg");
  auto* icon = find("Image_Icon");
  auto* button = find("Button_Click");
  Image_Bg = bg ? bg->GetComponent<host::ui::Image>() : nullptr;
  Image_Icon = icon ? icon->GetComponent<host::ui::Image>() : nullptr;
  Button_Click = button ? button->GetComponent<host::ui::Button>() : nullptr;
  if (bg && !Image_Bg) host::Log::Error("tile template: \"Image_Bg\" has no Image");
  if (icon && !Image_Icon) host::Log::Error("tile template: \"Image_Icon\" has no Image");
  if (button && !Button_Click) host::Log::Error("tile template: \"Button_Click\" has no Button");
  // Drawing and button code reads these handles instead of the raw pointers, as a child may be
  // destroyed before the view.
  bg_ = Image_Bg;
  icon_ = Image_Icon;
  button_ = Button_Click;
  return Image_Bg && Image_Icon && Button_Click;
}

void ItemIconView::OnWake() {
  BindChildren();
}

void ItemIconView::OnFirstFrame() {
  BindChildren();
  // The flag keeps the listener from being added twice, which would move the tile twice per tap.
  if (auto* b = button_.get(); b && !clickBound_) {
    clickBound_ = true;
    b->onClick.AddListener(host::WeakCall(this, &ItemIconView::OnClickItemIcon));
  }
}

// Fills the cell data but leaves Type alone, and Type is what the face is drawn from.
void ItemIconView::Init(int x, int y, int layer, int id, int type, bool select) {
  ShowMask = false;
  Data.X = x;
  Data.Y = y;
  Data.Id = id;
  Data.T = type;
  Layer = layer;
  IsSetIcon = select;
}

void ItemIconView::OnClickItemIcon() {
  ItemMove();
}

// The tile enters the tray before it leaves the board, and the cover test runs after both, so
// tiles it lay on can become free. Cover is not tested here: for taps the disabled button does
// that.
void ItemIconView::ItemMove() {
  auto* scene = GameScene::Instance.get();
  if (!scene || !scene->IsGameStart || scene->IsGameOver) return;
  GameManager::PlaySoundEffect("2005");
  scene->AddToEliminateList(this);
  scene->RemoveFromAllIconInfoDic(this);
  scene->UpdateMaskStatus();
  SetButtonEnabled(false);
}

// With the set "tile_season01_" a covered kind 7 gives "tile_season01_7_unactive"; kind 99 ignores
// the set and gives "S01_unactive".
std::string ItemIconView::FaceName(const std::string& artSet, int kind, bool covered) {
  std::string name =
      kind == kSpecialKind ? std::string(kSpecialFace) : artSet + std::to_string(kind);
  if (covered) name += "_unactive";
  return name;
}

// Without a scene the first season's art set is used.
std::string ItemIconView::Face(bool covered) const {
  auto* scene = GameScene::Instance.get();
  return FaceName(scene ? scene->ArtSetName() : std::string("tile_season01_"), Type, covered);
}

void ItemIconView::SetFace(const std::string& sprite) {
  maskShown_ = -1;
  // Before dealing a tile has no kind and keeps the template's face.
  if (Type == 0 && !ShowMask && sprite.rfind("tile_question", 0) != 0) return;
  if (auto* image = icon_.get())
    image->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, sprite));
}

void ItemIconView::SetBoard(const std::string& sprite) {
  maskShown_ = -1;
  if (auto* image = bg_.get())
    image->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, sprite));
}

void ItemIconView::SetButtonEnabled(bool enabled) {
  BindChildren();
  auto* b = button_.get();
  if (!b) return;
  b->SetEnabled(enabled);
  // A tile on its way to the tray passes over the board: taps there go
  // through it to the tiles below.
  if (auto* target = b->gameObject()->GetComponent<host::ui::Image>())
    target->SetRaycastTarget(enabled);
}

bool ItemIconView::ButtonEnabled() const {
  auto* b = button_.get();
  return b && b->enabled();
}

void ItemIconView::Mask(bool canClick) {
  BindChildren();
  // Only the button changes here; unlike SetButtonEnabled, this leaves the raycast target as it
  // is.
  if (auto* b = button_.get(); b && b->enabled() != canClick) b->SetEnabled(canClick);
  IsSetIcon = canClick;
  // Bit 1 stands for free and bit 2 for question, so a free question tile is 3 and a covered plain
  // one 0. Equal values mean the drawing is already right.
  int shown = (canClick ? 1 : 0) | (ShowMask ? 2 : 0);
  if (shown == maskShown_) return;
  SetFace(Face(!canClick));
  SetBoard(canClick ? "baseboard" : "baseboard_grey");
  if (ShowMask) ShowMaskIcon();
  // Stored last, because SetFace and SetBoard above reset it to -1.
  maskShown_ = shown;
}

void ItemIconView::ShowIcon() {
  BindChildren();
  SetFace(Face(!IsSetIcon));
  if (ShowMask) ShowMaskIcon();
}

void ItemIconView::ShowMaskIcon() {
  BindChildren();
  if (IsSetIcon) {
    SetFace("tile_question");
    SetBoard("questionboard");
  } else {
    SetFace("tile_question_unactive");
    SetBoard("baseboard_grey");
  }
}

// Draws the tile as uncovered whatever IsSetIcon says, but a question tile keeps its question
// face, so pulling it does not reveal it early.
void ItemIconView::ForceShowIcon() {
  BindChildren();
  SetFace(Face(false));
  SetBoard("baseboard");
  if (ShowMask) ShowMaskIcon();
}

// Shows the real face on arrival in the tray. Only a question tile gets the burst and sound; the
// burst shares the tile's parent, so the tile's local position fits it unchanged.
void ItemIconView::ShowUnMaskIcon() {
  BindChildren();
  SetFace(Face(false));
  SetBoard("baseboard");
  if (!ShowMask) return;
  auto* self = gameObject();
  auto* parent = self ? self->transform().parent() : nullptr;
  if (auto* effect = NuboUtils::Instantiate("Effect/smallboom", parent)) {
    effect->transform().SetLocalPosition(self->transform().localPosition());
    AutoDestory::DestroyAfter(effect, 1);
  }
  GameManager::PlaySoundEffect("1008");
}
