/*
 * Carries a balloon from its setup to the reward. InitBalloon picks a tool and stores it in
 * AdPosition, OnClickAd starts the video, and OnVideoResult either enables the button again or
 * gives the tool and starts the flight that ends in AddToolCount. The watching_ flag covers both
 * the video and the flight, holding back expiry and further clicks. The callbacks keep a handle
 * and a copy of the position, so the reward does not depend on the balloon still being there.
 */
#include "puzzle/rv_balloon.h"

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/tessel_atlas.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/time.h"
#include "host/tween/transform_tweens.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "puzzle/game_scene.h"

void RvBalloon::Bind() {
  // Both InitBalloon and OnFirstFrame call this, in whichever order they run; the flag makes the
  // second call do nothing.
  if (bound_) return;
  bound_ = true;
  auto* root = gameObject();
  Image_Icon = NuboUtils::FindComponent<host::ui::Image>(root, "Image_Icon");
  Button_AD = NuboUtils::FindComponent<host::ui::Button>(root, "Button_AD");
  Text_Show = NuboUtils::FindComponent<host::ui::Text>(root, "Text_Show");
  Obj_Effect = NuboUtils::FindGameObjectByNameInAllChildren(root, "Obj_Effect");
  Obj_List.clear();
  if (auto* list = NuboUtils::FindGameObjectByNameInAllChildren(root, "Obj_List"))
    for (int i = 0; i < list->transform().childCount(); ++i)
      Obj_List.push_back(list->transform().GetChild(i)->gameObject());
}

void RvBalloon::OnFirstFrame() {
  Bind();
  if (!Button_AD) return;
  // The listener goes through a handle rather than a raw this, and does nothing once the balloon
  // is gone.
  host::Handle<RvBalloon> self(this);
  Button_AD->onClick.AddListener([self] {
    if (auto* b = self.get()) b->OnClickAd();
  });
}

void RvBalloon::InitBalloon() {
  Bind();
  if (Text_Show) Text_Show->SetText(GameManager::GetText("@2012"));
  auto& data = PlayerData::Instance();
  const int tips = data.GetTipsToolCount();
  const int remap = data.GetRemapToolCount();
  const int undo = data.GetUndoToolCount();
  // Every tool tied for the lowest count is a candidate. With 2 tips, 0 remaps and 0 undos, the
  // draw is between remap and undo. The minimum equals at least one count, so the list is never
  // empty.
  const int least = std::min({tips, remap, undo});
  std::vector<EnumAdPosition> candidates;
  if (tips == least) candidates.push_back(EnumAdPosition::BalloonTipsToolGet);
  if (remap == least) candidates.push_back(EnumAdPosition::BalloonReMapToolGet);
  if (undo == least) candidates.push_back(EnumAdPosition::BalloonUndoToolGet);
  AdPosition = candidates[static_cast<std::size_t>(
      GameScene::RandomRange(0, static_cast<int>(candidates.size())))];
  const char* sprite = AdPosition == EnumAdPosition::BalloonTipsToolGet   ? "icon_tips"
                       : AdPosition == EnumAdPosition::BalloonUndoToolGet ? "icon_return"
                                                                          : "icon_refresh";
  if (Image_Icon) Image_Icon->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, sprite));
}

void RvBalloon::OnFrame() {
  // The video's answer needs the balloon: it does not expire meanwhile.
  if (watching_) return;
  // LifeTime counts down in seconds from whatever was set on the component; a value of exactly
  // zero lasts one more frame.
  LifeTime -= host::Time::deltaTime();
  if (LifeTime < 0) host::GameObject::Destroy(gameObject());
}

void RvBalloon::OnClickAd() {
  auto* scene = GameScene::Instance.get();
  if (!scene || scene->IsGameOver || watching_) return;
  if (Button_AD) Button_AD->SetInteractable(false);
  watching_ = true;
  host::Handle<RvBalloon> self(this);
  // Copied now because the callback may run after the balloon, and AdPosition with it, has been
  // destroyed.
  const EnumAdPosition position = AdPosition;
  GameManager::Instance().WatchAds(
      [self, position](AdResult result) {
        if (auto* b = self.get()) return b->OnVideoResult(result);
        // The balloon went with its scene: the watched video's tool is still given.
        if (result != AdResult::Success) return;
        GrantTool(position);
        ShowGranted(position);
      },
      position);
}

void RvBalloon::OnVideoResult(AdResult result) {
  // Cleared first, so that after a failed video the countdown goes on from where it stopped and
  // the button can be tried again.
  watching_ = false;
  if (result != AdResult::Success) {
    if (Button_AD) Button_AD->SetInteractable(true);
    return;
  }
  auto* scene = GameScene::Instance.get();
  // Stays null when the level's scene is gone; the tool is then given without a flight.
  host::Transform* button = nullptr;
  if (scene) {
    button = AdPosition == EnumAdPosition::BalloonReMapToolGet ? scene->ccRemapTripleTownTransform()
             : AdPosition == EnumAdPosition::BalloonUndoToolGet ? scene->ccUndoTransform()
                                                                : scene->ccTipsTransform();
  }
  // The tool is given now; its counter and effect wait for the flight, and
  // the balloon stays until then.
  GrantTool(AdPosition);
  // With nothing to fly or nowhere to fly to, the gain is shown and the balloon removed at once.
  if (!Obj_Effect || !button) return AddToolCount();
  // Set again for the flight: otherwise the balloon could expire before the flying part arrives.
  watching_ = true;
  Obj_Effect->transform().SetParent(button, true);
  for (auto* part : Obj_List)
    if (part) part->SetActive(false);
  Obj_Effect->SetActive(true);
  // Off the balloon, the flying part goes by itself even if the balloon goes first.
  AutoDestory::DestroyAfter(Obj_Effect, kFlight + 0.2f);
  host::Handle<RvBalloon> self(this);
  const EnumAdPosition position = AdPosition;
  // The target is local to the tool's button, so the part has to be moved under that button before
  // the tween starts.
  host::tween::MoveLocal(Obj_Effect->transform(), {0, 0, -100}, kFlight)
      .OnComplete([self, position] {
        if (auto* b = self.get()) return b->AddToolCount();
        ShowGranted(position);
      });
}

// Static and free of balloon state, so the video callback can use it after the balloon is gone.
// Tips fall under the default case.
void RvBalloon::GrantTool(EnumAdPosition position) {
  auto& data = PlayerData::Instance();
  switch (position) {
    case EnumAdPosition::BalloonReMapToolGet:
      data.AddRemapTool(1);
      break;
    case EnumAdPosition::BalloonUndoToolGet:
      data.AddUndoTool(1);
      break;
    default:
      data.AddTipsTool(1);
      break;
  }
}

void RvBalloon::ShowGranted(EnumAdPosition position) {
  if (auto* scene = GameScene::Instance.get()) {
    scene->PlayEffectWithSound(position);
    scene->UpdateToolsCount();
  }
}

// The stock was already raised by GrantTool; adding here as well would count the tool twice.
void RvBalloon::AddToolCount() {
  ShowGranted(AdPosition);
  if (Button_AD) Button_AD->SetInteractable(true);
  host::GameObject::Destroy(gameObject());
}
