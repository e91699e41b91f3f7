/*
 * Shows one goal as a Tiles atlas sprite and a count text, finding both parts first and skipping
 * one that is absent.
 */
#include "puzzle/task_icon.h"

#include "framework/nubo_utils.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

void TaskIcon::Bind() {
  if (!Image_Icon)
    Image_Icon = NuboUtils::FindComponent<host::ui::Image>(gameObject(), "Image_Icon");
  if (!Image_Icon) Image_Icon = gameObject()->GetComponent<host::ui::Image>();
  if (!Text_Count)
    Text_Count = NuboUtils::FindComponent<host::ui::Text>(gameObject(), "Text_Count");
}

void TaskIcon::Init(const std::string& icon, const std::string& count) {
  // Nothing binds the parts earlier, so Init does it; parts already set are kept.
  Bind();
  if (Image_Icon)
    Image_Icon->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::Tiles, icon));
  if (Text_Count) Text_Count->SetText(count);
}
