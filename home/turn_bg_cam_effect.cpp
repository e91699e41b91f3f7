/*
 * Runs the curtain's whole life from one PlayEffect call. Both delays count from that call, so the
 * object goes 1 s after "open" (2.2 - 1.2).
 */
#include "home/turn_bg_cam_effect.h"

#include "core/services/game_manager.h"
#include "host/anim/animator.h"
#include "host/game_object.h"
#include "host/log.h"

void TurnBgCamEffect::PlayEffect() {
  _Animator = gameObject()->GetComponent<host::anim::Animator>();
  // A missing animator is only logged; the object is still removed at kGoneAt.
  if (!_Animator) host::Log::Error("TurnBgCamEffect: " + name() + " has no animator");
  if (_Animator) _Animator->SetTrigger("close");
  auto& gm = GameManager::Instance();
  gm.DelayDoAction(
      kOpenAt, this,
      [this] {
        if (_Animator) _Animator->SetTrigger("open");
      },
      "delaydo");
  gm.DelayDoAction(
      kGoneAt, this, [this] { host::GameObject::Destroy(gameObject()); }, "delaydo");
}
