/*
 * Keeps one slot for the home controller and one for the puzzle controller, and hands out a link
 * only when its slot passes two checks at the time of the call: the owner is alive and its scene
 * is the active one. Registering fills a slot, and nothing here empties it, so the result of a
 * lookup should be asked for anew rather than kept. The optional link methods a controller does
 * not override log a warning and return a neutral value.
 */
#include "core/services/scene_links.h"

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/scene.h"

namespace {

// Both members point at the same controller. Only the handle can tell that it is gone, so link may
// be used only after owner has answered.
template <class Link>
struct Slot {
  host::Handle<host::Component> owner;
  Link* link = nullptr;
};

// The registered controllers of one run, a service of the running engine.
struct Registered {
  Slot<HomeSceneLink> home;
  Slot<PuzzleSceneLink> puzzle;
};

// Only registration passes true. Lookups pass false and handle null, so asking for a link creates
// nothing.
Registered* Links(bool create) {
  return host::RunningService<Registered>(create);
}

// The link while its controller lives in the active scene of that name.
template <class Link>
Link* Running(const Slot<Link>* slot, const char* sceneName) {
  auto* owner = slot ? slot->owner.get() : nullptr;
  // Without an engine the active name is "", which matches neither scene.
  if (!owner || SceneLinks::ActiveSceneName() != sceneName) return nullptr;
  return slot->link;
}

}  // namespace

void SceneLinks::SetHome(host::Component* owner, HomeSceneLink* link) {
  if (auto* links = Links(true)) links->home = {owner, link};
}

void SceneLinks::SetPuzzle(host::Component* owner, PuzzleSceneLink* link) {
  if (auto* links = Links(true)) links->puzzle = {owner, link};
}

HomeSceneLink* SceneLinks::Home() {
  auto* links = Links(false);
  return Running(links ? &links->home : nullptr, kHomeScene);
}

PuzzleSceneLink* SceneLinks::Puzzle() {
  auto* links = Links(false);
  return Running(links ? &links->puzzle : nullptr, kPuzzleScene);
}

std::string SceneLinks::ActiveSceneName() {
  auto* engine = host::Engine::Instance();
  return engine ? engine->scenes().activeSceneName() : std::string();
}

ResBarSceneLink* SceneLinks::ResBar() {
  // One scene name is active at a time, so at most one of the two lookups succeeds.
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
