#include "core/services/scene_links.h"

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/scene.h"

namespace {

template <class Link>
struct Slot {
  host::Handle<host::Component> owner;
  Link* link = nullptr;
};

Slot<HomeSceneLink>& HomeSlot() {
  static Slot<HomeSceneLink> slot;
  return slot;
}

Slot<PuzzleSceneLink>& PuzzleSlot() {
  static Slot<PuzzleSceneLink> slot;
  return slot;
}

// The link while its controller lives in the active scene of that name.
template <class Link>
Link* Running(const Slot<Link>& slot, const char* sceneName) {
  auto* owner = slot.owner.get();
  if (!owner || SceneLinks::ActiveSceneName() != sceneName) return nullptr;
  return slot.link;
}

}  // namespace

void SceneLinks::SetHome(host::Component* owner, HomeSceneLink* link) {
  HomeSlot() = {owner, link};
}

void SceneLinks::SetPuzzle(host::Component* owner, PuzzleSceneLink* link) {
  PuzzleSlot() = {owner, link};
}

HomeSceneLink* SceneLinks::Home() {
  return Running(HomeSlot(), kHomeScene);
}

PuzzleSceneLink* SceneLinks::Puzzle() {
  return Running(PuzzleSlot(), kPuzzleScene);
}

std::string SceneLinks::ActiveSceneName() {
  auto* engine = host::Engine::Instance();
  return engine ? engine->scenes().activeSceneName() : std::string();
}

void SceneLinks::Clear() {
  HomeSlot() = {};
  PuzzleSlot() = {};
}

ResBarSceneLink* SceneLinks::ResBar() {
  if (auto* home = Home()) return home;
  return Puzzle();
}

void ResBarSceneLink::Unsupported(const char* what) {
  host::Log::Warning(std::string("scene link: the running scene has no ") + what +
                     "; nothing done");
}

host::Transform* HomeSceneLink::ccGuideMaskPointTransform() {
  Unsupported("guide mask");
  return nullptr;
}
host::Transform* HomeSceneLink::ccPoint4Transform() {
  Unsupported("guide pointer");
  return nullptr;
}

float PuzzleSceneLink::GameTimeDuration() {
  Unsupported("level play time");
  return 0;
}
void PuzzleSceneLink::ReviveLevel() {
  Unsupported("revive");
}
host::Transform* PuzzleSceneLink::ToolButtonTransform(int) {
  Unsupported("tool button");
  return nullptr;
}
void PuzzleSceneLink::PlayEffectWithSound(int) {
  Unsupported("tool button effect");
}
void PuzzleSceneLink::UpdateToolsCount() {
  Unsupported("tool counters");
}
