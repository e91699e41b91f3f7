/*
 * Puts the loaded sprite into the holder's image; without that image it logs and loads nothing.
 */
#include "home/story_cg_ctrl.h"

#include "host/log.h"
#include "host/ui/sprite.h"

void StoryCgCtrl::LoadImage(const std::string& path) {
  auto* image = Image_Story();
  if (!image) {
    host::Log::Error("StoryCgCtrl: " + name() + " has no image \"Image_Story\"");
    return;
  }
  image->SetSprite(host::ui::LoadSprite(path));
}
