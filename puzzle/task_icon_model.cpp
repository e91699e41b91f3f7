/*
 * Shows the progress of one tile kind's goal: the face is chosen when the goal is set, and each
 * refresh shows either the number left or the complete mark. Nothing here watches the counts, so
 * UpdateCount has to run after CurrentCount changes.
 */
#include "puzzle/task_icon_model.h"

#include "framework/nubo_utils.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "puzzle/game_scene.h"
#include "puzzle/item_icon_view.h"

void TaskIconModel::Bind() {
  if (bound_) return;
  // Set before the searches, so a child that was not found is not searched for again.
  bound_ = true;
  Text_Count = NuboUtils::FindComponent<host::ui::Text>(gameObject(), "Text_Count");
  Image_Icon = NuboUtils::FindComponent<host::ui::Image>(gameObject(), "Image_Icon");
  Obj_Complate = NuboUtils::FindGameObjectByNameInAllChildren(gameObject(), "Obj_Complate");
}

void TaskIconModel::OnWake() {
  Bind();
}

void TaskIconModel::InitShow(int count, int tileId, int index) {
  Bind();
  CurrentCount = 0;
  TileId = tileId;
  Index = index;
  TargetNumber = count;
  if (Text_Count) Text_Count->SetText(std::to_string(count));
  if (Image_Icon) {
    auto* scene = GameScene::Instance.get();
    std::string set = scene ? scene->ArtSetName() : std::string("tile_season01_");
    Image_Icon->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles,
                                                 ItemIconView::FaceName(set, tileId, false)));
  }
  UpdateCount();
}

void TaskIconModel::UpdateCount() {
  Bind();
  bool done = CheckFinishTarget();
  if (Text_Count) {
    Text_Count->gameObject()->SetActive(!done);
    // A target of 6 with 3 collected shows 3; a target of 0 counts as done at once.
    if (!done) Text_Count->SetText(std::to_string(TargetNumber - CurrentCount));
  }
  if (Obj_Complate) Obj_Complate->SetActive(done);
}
