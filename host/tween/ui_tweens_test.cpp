/*
 * Runs tweens on interface components in a real engine with chosen step lengths, then compares the
 * values left on the components. The fixture gives each test a fresh engine and one panel, to
 * which graphics are added before their tweens start. Easing is mostly linear, so an expected
 * value is the start plus the elapsed share of the change.
 */
#include "host/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/tween/tween_manager.h"
#include "host/ui/raw_image.h"
#include "host/ui/text.h"

namespace host::tween {
namespace {

class UiTweenTest : public ::testing::Test {
 protected:
  // Declared before obj, since members are built in declaration order and the panel is created in
  // this engine.
  Engine engine;
  GameObject* obj = GameObject::Create("Panel");
};

TEST_F(UiTweenTest, FadesImagesTextsAndCanvasGroups) {
  auto* image = obj->AddComponent<ui::Image>();
  auto* text = GameObject::Create("Label", obj)->AddComponent<ui::Text>();
  auto* raw = GameObject::Create("Video", obj)->AddComponent<ui::RawImage>();
  auto* group = obj->AddComponent<ui::CanvasGroup>();
  image->SetAlpha(0);
  Fade(*image, 0.5f, 0.5f).SetEase(Ease::Linear);
  Fade(*text, 0, 1).SetEase(Ease::Linear);
  Fade(*raw, 0, 1).SetEase(Ease::Linear);
  Fade(*group, 0.3f, 0.1f).SetEase(Ease::Linear).SetUnscaled();
  // At scale 0 the 0.1 s step gives a scaled tween no time, so the three other fades still have
  // their full length ahead.
  engine.SetTimeScale(0);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.3f);  // unscaled: ran while time stood
  EXPECT_EQ(image->alpha(), 0);
  engine.SetTimeScale(1);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(text->alpha(), 0.75f);
  EXPECT_FLOAT_EQ(raw->alpha(), 0.75f);
  EXPECT_EQ(text->color().r, 1);  // only the alpha moves

  EXPECT_EQ(KillTarget(text), 1);  // a graphic's tweens stop by the graphic
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(text->alpha(), 0.75f);
  EXPECT_FLOAT_EQ(raw->alpha(), 0.5f);
}

TEST_F(UiTweenTest, ColourFillAndMaterialFloat) {
  auto* image = obj->AddComponent<ui::Image>();
  image->SetType(ui::ImageType::Filled);
  ColorTo(*image, {1, 0, 0, 1}, 0.2f).SetEase(Ease::Linear);
  // By the check of fillAmount, 0.42 - 0.17 = 0.25 s of the 0.5 s have run, half way from 1 to 0.
  FillAmount(*image, 0, 0.5f).SetEase(Ease::Linear).SetDelay(0.17f);
  auto material = std::make_shared<ui::Material>();
  material->SetFloat("_SecondTexFade", 0);
  MaterialFloat(material, "_SecondTexFade", 1, 1).SetEase(Ease::InOutSine).SetTarget(image);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(image->color().g, 0.5f);
  EXPECT_FLOAT_EQ(image->color().r, 1);
  engine.Step(0.1f);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
  EXPECT_NEAR(material->GetFloat("_SecondTexFade"), EaseValue(Ease::InOutSine, 0.2f), 1e-5f);
  engine.Step(0.22f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);

  GameObject::Destroy(image);  // the material tween is bound to the image
  engine.Step(0.1f);
  // Read after a step, so the comparison covers only the ten later frames.
  float left = material->GetFloat("_SecondTexFade");
  engine.RunFrames(10, 0.1f);
  EXPECT_EQ(material->GetFloat("_SecondTexFade"), left);
  EXPECT_EQ(ActiveCount(), 0u);
}

}  // namespace
}  // namespace host::tween
