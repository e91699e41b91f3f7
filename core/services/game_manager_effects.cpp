// GameManager: the toast and the shared screen effects.
#include <charconv>
#include <cmath>

#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/tips.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"

namespace {

// Without a running engine there is no random source, and the lower bound a stands in, which keeps
// the value within the range.
float RandomRange(float a, float b) {
  auto* engine = host::Engine::Instance();
  return engine ? engine->random().Range(a, b) : a;
}

// "x,y" as two numbers; nothing when the text is not that.
std::optional<host::Vec3> ParsePosition(const std::string& pos) {
  // Only the first comma splits the text. "1,2,3" leaves "2,3" for y, which is no number, so the
  // whole text is refused.
  auto comma = pos.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto number = [](std::string_view text) -> std::optional<float> {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    float value = 0;
    // from_chars skips no leading spaces, which is why they are trimmed first, and it ignores the
    // locale, so the decimal sign is always a point.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a rest: "12px" reads as 12 but stops at the p. Empty text
    // comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  };
  std::string_view view(pos);
  auto x = number(view.substr(0, comma));
  // A comma at the very end is fine for substr: it gives an empty view, which number() refuses.
  auto y = number(view.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return host::Vec3{*x, *y, 0};
}

}  // namespace

// Home is asked first. If it is there but has no layer, the puzzle is not tried and the toast is
// only logged.
void GameManager::ShowTips(const std::string& s) {
  // Each link is there only while its scene is the active one.
  host::Transform* parent = nullptr;
  if (auto* home = SceneLinks::Home()) {
    parent = home->ccUITopLayerTransform();
  } else if (auto* puzzle = SceneLinks::Puzzle()) {
    parent = puzzle->ccUIPopTransform();
  }
  if (!parent) {
    host::Log::Info("toast not shown (no scene layer for it): " + s);
    return;
  }
  auto* object = NuboUtils::Instantiate("UI/Prefabs/Tips", parent);
  if (!object) return;
  if (auto* tips = object->GetComponent<Tips>()) {
    tips->Show(s);
  } else {
    host::Log::Error("the template UI/Prefabs/Tips has no Tips component");
  }
}

// Plays the pop-in as five scale tweens in a row, waiting out each one before the next. The waits
// add up to 0.3 + 0.05 + 0.1 + 0.1 = 0.55 s and the last tween ends at 0.65 s.
host::Sequence GameManager::WaitPopWindowEffect(host::GameObject* root) {
  // The window may be closed during a wait, so the sequence holds a handle and asks it again after
  // each wait instead of keeping the raw pointer.
  host::Handle<host::GameObject> frame(root);
  if (!frame) co_return;
  frame->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  struct Step {
    host::Vec3 to;
    float time;
  };
  static constexpr Step kSteps[] = {{{1, 1, 1}, 0.3f},
                                    {{1.1f, 0.8f, 1}, 0.05f},
                                    {{0.8f, 1.1f, 1}, 0.1f},
                                    {{1.07f, 0.85f, 1}, 0.1f},
                                    {{1, 1, 1}, 0.1f}};
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    if (!frame) co_return;
    host::tween::Scale(frame->transform(), kSteps[i].to, kSteps[i].time);
    // No wait follows the last tween, so the sequence ends 0.1 s before the frame is at rest.
    if (i + 1 == std::size(kSteps)) break;
    co_await host::WaitSeconds(kSteps[i].time);
  }
}

// Scatters 20 coins from the parent's origin, up to 150 units each way on x and y. After 0.1 s
// each coin goes to UIMoveTo, which flies it to the target and destroys it.
void GameManager::FlyGold(host::Transform* parent, host::Transform* desTrans, int goldNum,
                          int rate) {
  // The target can be destroyed before the delayed call runs, so a handle is kept; a raw desTrans
  // would dangle by then.
  host::Handle<host::GameObject> target(desTrans ? desTrans->gameObject() : nullptr);
  for (int i = 0; i < 20; ++i) {
    auto* coin = NuboUtils::Instantiate("UI/Prefabs/AdsMoneyItem", parent);
    if (!coin) return;
    coin->SetActive(true);
    coin->transform().SetLocalScale(host::Vec3::One());
    coin->transform().SetLocalPosition({0, 0, 0});
    host::Vec3 spread{RandomRange(-150, 150), RandomRange(-150, 150), 0};
    host::tween::MoveLocal(coin->transform(), spread, RandomRange(0.3f, 0.4f))
        .SetEase(host::tween::Ease::InOutExpo);
    host::Handle<host::GameObject> flying(coin);
    // If the target has gone, null is passed on and UIMoveTo removes the coin at once. If the coin
    // has gone, UIMoveTo does nothing.
    DelayDoAction(
        0.1f, coin,
        [this, flying, target] { UIMoveTo(flying.get(), target ? &target->transform() : nullptr); },
        "delaydo");
  }
}

// Works like FlyGold with 10 crystals that also grow from almost nothing while they scatter.
void GameManager::FlyCrystal(host::Transform* parent, host::Transform* desTrans, int crystalNum,
                             int rate) {
  host::Handle<host::GameObject> target(desTrans ? desTrans->gameObject() : nullptr);
  for (int i = 0; i < 10; ++i) {
    auto* crystal = NuboUtils::Instantiate("UI/Prefabs/AdsDrillItem", parent);
    if (!crystal) return;
    crystal->SetActive(true);
    crystal->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    crystal->transform().SetLocalPosition({0, 0, 0});
    // One duration serves the growth, the scatter and the delay, so a crystal sets off for the
    // target when its scatter is due to end.
    float d = RandomRange(0.3f, 0.6f);
    host::tween::Scale(crystal->transform(), 1.0f, d);
    host::Vec3 spread{RandomRange(-150, 150), RandomRange(-150, 150), 0};
    host::tween::MoveLocal(crystal->transform(), spread, d).SetEase(host::tween::Ease::OutBack);
    host::Handle<host::GameObject> flying(crystal);
    DelayDoAction(
        d, crystal,
        [this, flying, target] { UIMoveTo(flying.get(), target ? &target->transform() : nullptr); },
        "delaydo");
  }
}

// Takes over the icon and sees to its removal: at once without a target, otherwise on arrival, at
// most 0.5 + 0.8 = 1.3 s later.
void GameManager::UIMoveTo(host::GameObject* t, host::Transform* to) {
  if (!t) return;
  if (!to) {
    host::GameObject::Destroy(t);
    return;
  }
  host::Handle<host::GameObject> flying(t);
  float duration = RandomRange(0.7f, 0.8f);
  float delay = RandomRange(0.0f, 0.5f);
  // The target's position is read once, here. The flight goes on to that place even if the target
  // moves or is destroyed.
  host::tween::Move(t->transform(), to->position(), duration)
      .SetDelay(delay)
      .SetEase(host::tween::Ease::InOutCubic)
      .OnComplete([flying] {
        if (auto* object = flying.get()) host::GameObject::Destroy(object);
      });
}

void GameManager::TileEffectFly(const std::string& name) {
  auto* puzzle = SceneLinks::Puzzle();
  auto* button = puzzle ? puzzle->ccSpecialToolButtonTransform() : nullptr;
  auto* point = puzzle ? puzzle->ccSpecialEffectMovePointTransform() : nullptr;
  if (!button || !point) return;
  auto* meteor = NuboUtils::Instantiate(name);
  if (!meteor) return;
  auto* flight = meteor->GetComponent<MeteorFlight>();
  if (!flight) {
    host::Log::Error("the effect " + name + " cannot fly (no meteor flight on it)");
    host::GameObject::Destroy(meteor);
    return;
  }
  // The order matters. Under the button at zero the meteor sits on the button; moving it to the
  // point while keeping its world place turns localPosition into the button as seen from the
  // point. The flight can then end at zero.
  meteor->transform().SetParent(button, false);
  meteor->transform().SetLocalScale(host::Vec3::One());
  meteor->transform().SetLocalPosition({0, 0, 0});
  meteor->transform().SetParent(point, true);
  host::Vec3 start = meteor->transform().localPosition();
  host::Vec3 end{0, 0, 0};
  // Half way, raised by 200 to make an arc: a start of (200, -600) gives (100, -300) and then
  // (100, -100).
  host::Vec3 middle = (start + end) * 0.5f + host::Vec3(0, 200, 0);
  flight->InitMeteor(start, middle, end, 1, true, true);
}

void GameManager::ClickEffect(host::Vec3 pos, host::Transform* layer) {
  auto* effect = NuboUtils::Instantiate("Effect/click", layer);
  if (!effect) return;
  effect->transform().SetLocalPosition(pos);
  effect->transform().SetLocalScale(host::Vec3::One());
  AutoDestory::DestroyAfter(effect, 1);
}

void GameManager::CreateHeldEffect(host::Transform* holder, const std::string& path,
                                   const std::string& pos, float lifeTime) {
  if (!holder) return;
  // Parsed before anything is created, so a bad text leaves no object behind.
  auto at = ParsePosition(pos);
  if (!at) {
    host::Log::Error("effect " + path + ": the position \"" + pos + "\" is not \"x,y\"");
    return;
  }
  auto* effect = NuboUtils::Instantiate(path, holder);
  if (!effect) return;
  effect->transform().SetLocalScale(host::Vec3::One());
  effect->transform().SetLocalPosition(*at);
  AutoDestory::DestroyAfter(effect, lifeTime);
}

void GameManager::CreatCharacterEffect(const std::string& path, const std::string& pos,
                                       bool isFront) {
  if (auto* home = SceneLinks::Home())
    CreateHeldEffect(home->CharacterEffectHolder(isFront), path, pos, 5);
}

void GameManager::CreatRoomEffect(const std::string& path, const std::string& pos, bool isFront) {
  if (auto* home = SceneLinks::Home())
    CreateHeldEffect(home->RoomEffectHolder(isFront), path, pos, 3);
}

namespace {

// A clone of the meteor template beside it, flown from start over a random
// middle to end; nothing when the template cannot fly.
void FlyMeteor(host::Transform* meteor, host::Vec3 start, host::Vec3 end, int index,
               bool isSpecial) {
  if (!meteor || !meteor->parent() || !meteor->gameObject()->GetComponent<MeteorFlight>()) return;
  auto* clone = host::GameObject::Clone(*meteor->gameObject(), meteor->parent()->gameObject());
  if (!clone) return;
  clone->transform().SetLocalPosition(meteor->localPosition());
  clone->SetActive(true);
  // Up to index 3 the path bends out to the left, from 4 on to the right, with a new bend for each
  // flight.
  float x = index <= 3 ? RandomRange(-300.0f, -200.0f) : RandomRange(700.0f, 800.0f);
  host::Vec3 middle{std::floor(x), std::floor(RandomRange(700.0f, 800.0f)), 0};
  clone->GetComponent<MeteorFlight>()->InitMeteor(start, middle, end, 1, isSpecial, false);
}

void KillEffect(host::Transform* parent, host::Vec3 at, float lifeTime) {
  if (!parent) return;
  auto* effect = NuboUtils::Instantiate("Effect/kill", parent);
  if (!effect) return;
  effect->transform().SetLocalPosition(at);
  effect->transform().SetLocalScale(host::Vec3::One());
  AutoDestory::DestroyAfter(effect, lifeTime);
}

}  // namespace

void GameManager::TileEffectFly(int index, bool isSeries) {
  auto* puzzle = SceneLinks::Puzzle();
  if (!puzzle) return;
  auto* meteor = puzzle->ccMeteorTransform();
  // Slots are 100 apart and index 1 is at x 0, so index 3 starts at 200.
  host::Vec3 start{100.0f * index - 100, 0, -100};
  if (!isSeries && meteor) {
    // Used when the scene does not tell the bar's end: a fill of 0.5 gives x = 0.5 * 600 + 80 =
    // 380.
    host::Vec3 end{puzzle->ChargeFill() * 600 + 80, 1370, -100};
    // The bar's place in this scene's layout, when the scene tells it.
    if (auto at = puzzle->ChargeFillEnd(); at && meteor->parent()) {
      // The bar's end comes in world space, but the meteor flies in its parent's space. z is then
      // put back to the depth of the start.
      end = meteor->parent()->InverseTransformPoint(*at);
      end.z = -100;
    }
    FlyMeteor(meteor, start, end, index, false);
  }
  // Also shown for a series, which has no meteor flight. Without a meteor the tray holds the
  // effect.
  KillEffect(meteor ? meteor->parent() : puzzle->ccTrayTransform(), start + host::Vec3(30, 0, 0),
             1.5f);
}

void GameManager::TileEffectFlyType(host::Transform* taskIcon, int startIndex, bool isSpecialLv,
                                    bool isFinalHit) {
  auto* puzzle = SceneLinks::Puzzle();
  // While UseBoom() holds, no meteor flies to the task.
  if (!puzzle || puzzle->UseBoom()) return;
  auto* meteor = puzzle->ccMeteorTransform();
  auto* target = isSpecialLv ? puzzle->ccSpecialEffectMovePointTransform() : taskIcon;
  if (!meteor || !target || !meteor->parent()) return;
  host::Vec3 end = meteor->parent()->InverseTransformPoint(target->position());
  FlyMeteor(meteor, {100.0f * startIndex - 100, 0, -100}, end, startIndex, isSpecialLv);
  (void)isFinalHit;  // the NPC's hit reaction belongs to the special level
}

void GameManager::EliminateEffect(int startIndex) {
  // The spacing here is 108 and index 0 is at x 108, so index 2 is at 324, unlike the 100 steps of
  // the meteors.
  if (auto* puzzle = SceneLinks::Puzzle())
    KillEffect(puzzle->ccTrayTransform(), {108.0f * startIndex + 108, 0, -100}, 1);
}
