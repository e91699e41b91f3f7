#include "makeover/clean_face_button.h"

#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/scenes/loading_scene.h"
#include "host/anim/particle_effect.h"
#include "host/handle.h"
#include "host/tween/ui_tweens.h"

void CleanFaceButton::OnFirstFrame() {
  popup_parts::Bind(Button_Click(), this, &CleanFaceButton::OnClickCleanFace);
}

host::ui::Button* CleanFaceButton::Button_Click() const {
  return button_.GetComponent<host::ui::Button>(gameObject());
}

std::vector<host::ui::Image*> CleanFaceButton::Image_List() const {
  std::vector<host::ui::Image*> out;
  for (const auto& ref : images_)
    if (auto* image = ref.GetComponent<host::ui::Image>(gameObject())) out.push_back(image);
  return out;
}

void CleanFaceButton::OnClickCleanFace() {
  DisAppear();
  auto* home = SceneLinks::Home();
  auto* layer = home ? home->ccUITopLayerTransform() : nullptr;
  if (auto* effect = layer ? NuboUtils::Instantiate(kWashEffect, layer) : nullptr) {
    if (auto* particles = effect->GetComponent<host::anim::ParticleEffect>()) particles->Play();
  }
  GameManager::PlaySoundEffect("3006");
  GameManager::Instance().DelayDoAction(
      kLeaveDelay, this, [] { LoadingScene::GotoScene(SceneLinks::kPuzzleScene, "LoadingScene"); },
      "delaydo");
}

void CleanFaceButton::DisAppear() {
  popup_parts::SetButtonOn(Button_Click(), false);
  Fade(0, kFadeOutTime);
}

void CleanFaceButton::Appear() {
  Fade(1, kFadeInTime);
}

void CleanFaceButton::Fade(float alpha, float time) {
  for (auto* image : Image_List()) host::tween::Fade(*image, alpha, time);
}
