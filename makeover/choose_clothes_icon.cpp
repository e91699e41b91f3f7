#include "makeover/choose_clothes_icon.h"

#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/tessel_atlas.h"
#include "host/handle.h"
#include "host/log.h"
#include "host/tween/ui_tweens.h"
#include "host/weak_call.h"
#include "makeover/mount_points.h"

void ChooseClothesIcon::OnFirstFrame() {
  auto* button = Button_ClickIcon();
  if (!button) return;
  button->onClick.AddListener(host::WeakCall(this, &ChooseClothesIcon::OnClickIcon));
}

host::ui::Button* ChooseClothesIcon::Button_ClickIcon() const {
  return button_.GetComponent<host::ui::Button>(gameObject());
}
host::ui::Image* ChooseClothesIcon::Image_Clothes() const {
  return clothes_.GetComponent<host::ui::Image>(gameObject());
}
host::ui::Image* ChooseClothesIcon::Image_BG() const {
  return bg_.GetComponent<host::ui::Image>(gameObject());
}
host::ui::Text* ChooseClothesIcon::Text_Name() const {
  return name_.GetComponent<host::ui::Text>(gameObject());
}

void ChooseClothesIcon::InitInfo(const DressUpTemplate& clothTemplate) {
  _ClothesTemplate = DressUpTemplate::Tem(clothTemplate.key);
  auto* clothes = Image_Clothes();
  if (clothes) {
    clothes->SetSprite(
        TesselAtlas::GetSprite(TesselAtlas::AtlasType::DressUpIcon, clothTemplate.Icon));
    host::tween::Fade(*clothes, 1, kFadeTime);
  }
  if (auto* bg = Image_BG()) host::tween::Fade(*bg, 1, kFadeTime);
}

void ChooseClothesIcon::OnClickIcon() {
  GameManager::PlaySoundEffect("3008");
  if (!_ClothesTemplate) return;
  GameManager::Instance().ChooseSuit = _ClothesTemplate->key;
  if (_ClothesTemplate->EffectPath.empty()) return;
  auto* home = SceneLinks::Home();
  auto* layer = home ? home->ccUITopLayerTransform() : nullptr;
  if (!layer) return;
  auto* effect = NuboUtils::Instantiate(_ClothesTemplate->EffectPath, layer);
  if (!effect) return;
  // A malformed place leaves the effect where its template puts it; it
  // still goes after its time.
  if (auto at = mount_points::ParsePoint(_ClothesTemplate->EffectPos))
    effect->transform().SetLocalPosition(*at);
  else
    host::Log::Error("ChooseClothesIcon: the effect position \"" + _ClothesTemplate->EffectPos +
                     "\" of \"" + _ClothesTemplate->key + "\" is not \"x,y\"");
  AutoDestory::DestroyAfter(effect, kEffectLifeTime);
}
