#pragma once
// The engine: one per run (tests make one per test). It owns the scenes, the
// clocks, the preference store, the random source and every service of the
// run, and runs frames.
//
// Services: `Service<T>()` is the run's one T, made on first use (from
// `T(Engine&)` when T has that constructor, else `T()`), destroyed with the
// engine after the scenes, in the reverse order of making. A new engine is a
// clean run: nothing of the last one's services is left. A service class
// that declares `static constexpr FrameSlot kFrameSlot` has its `Update()`
// run in that slot of every frame from when it is made.
//
// One frame (Step) runs these slots, in this order:
//   time advances (scaled by the time scale), then posted tasks and messages
//   are delivered (native replies arrive here);
//   Input         pointer and key events;
//   Components    OnFirstFrame of components new to play, then OnFrame of
//                 every enabled component on an active object, in wake order;
//   Sequences     step sequences;
//   DelayedCalls  due named calls (Invoke);
//   Tweens, Animators, Audio, Video, Network  the host's systems;
//   Late          OnLateFrame;
//   Scenes        pending scene loads complete;
//   Destroys      destroyed objects go;
//   Render        the layout pass, then drawing;
//   EndOfFrame    last hooks; the preference store is saved when it changed.
// Within a slot the engine's own work comes first, then its hooks in the
// order they were added. An exception thrown out of a component's frame
// code (OnFirstFrame, OnFrame, OnLateFrame, a sequence step, a delayed
// call) is logged naming the component and its object, that component is
// disabled, and the frame goes on.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/clock.h"
#include "host/frame_slot.h"
#include "host/handle.h"
#include "host/prefs.h"
#include "host/random.h"
#include "host/scene.h"
#include "host/sequence.h"

namespace host {

class EventLog;
class Component;
class GameObject;
class HttpClient;

namespace detail {
// A small number per service type, the same in every engine.
std::size_t NextServiceIndex();
template <class T>
std::size_t ServiceIndex() {
  static const std::size_t index = NextServiceIndex();
  return index;
}
template <class T>
concept HasFrameSlot = requires(T& t) {
  { T::kFrameSlot } -> std::convertible_to<FrameSlot>;
  t.Update();
};
}  // namespace detail

struct EngineOptions {
  // Folder of the preference store and the persistent data; empty keeps
  // preferences in memory and uses no folder.
  std::filesystem::path dataDir;
  std::uint64_t seed = 5489u;
  float fixedDelta = 1.0f / 60.0f;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine, or null.
  static Engine* Instance();

  // Runs one frame of dt seconds of unscaled time (the fixed step by default).
  void Step(float dt = -1);
  void RunFrames(int frames, float dt = -1);
  // Runs frames of the fixed step until seconds of unscaled time have passed.
  void RunFor(float seconds);

  // Time.
  float deltaTime() const { return delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float time() const { return time_; }
  float unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  std::int64_t frameCount() const { return frame_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDelta() const { return options_.fixedDelta; }
  void SetFixedDelta(float dt) { options_.fixedDelta = dt; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  WallClock& clock() { return clock_; }
  Random& random() { return random_; }
  Prefs& prefs() { return *prefs_; }
  SceneManager& scenes() { return *scenes_; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }
  // What the game did, for event files and scripts: scene loads and
  // preference writes are emitted here; the game adds its own kinds.
  EventLog& events() { return *events_; }
  // The HTTP client, made on first use and polled in the Network slot.
  HttpClient& http();

  // The run's T, made on first use.
  template <class T>
  T& Service();
  // The run's T if it has been made, else null.
  template <class T>
  T* FindService() const;
  // The run's T as a shared pointer (for weak references that must not keep
  // it), made on first use.
  template <class T>
  std::shared_ptr<T> ServicePtr();
  // Makes value the run's T (replacing any before it) and returns it; for
  // services that must be reachable while they finish their own set-up.
  template <class T>
  T& SetService(std::shared_ptr<T> value);
  // Drops the run's T (its destructor runs now); the next Service<T>() makes
  // a new one.
  template <class T>
  void RemoveService();

  // Runs fn on the main thread at the start of the next frame; safe from any thread.
  void Post(std::function<void()> fn);
  // Delivers a message to the first object of that name (kept objects
  // included) at the start of the next frame; safe from any thread.
  void SendMessageTo(std::string objectName, std::string method, std::string argument = {});

  // Runs fn in that slot of every frame, after the slot's own work and the
  // hooks added before it, until RemoveHook(id).
  int AddHook(FrameSlot slot, std::function<void()> fn);
  void RemoveHook(int id);

  void SetFocus(bool focused);
  bool focused() const { return focused_; }
  // Asks the run to end after this frame; Shutdown tells components.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void Shutdown();

  // Objects waiting to be destroyed at the end of the frame.
  void QueueDestroy(GameObject* object, float delay);
  void QueueDestroy(Component* component);
  // Stops every step sequence that component owns.
  void StopSequencesOf(const Component* owner);
  // How many scene objects and components have been freed in this run: a
  // holder of weak handles that saw its targets alive at one count knows
  // they still are while it has not moved.
  std::uint64_t trackablesGone() const { return trackablesGone_; }
  void NoteTrackableGone() { ++trackablesGone_; }

 private:
  friend class Component;
  friend class GameObject;
  struct Hook {
    int id;
    // Shared, so that running a hook copies no function (a hook may add
    // others or remove itself while it runs).
    std::shared_ptr<std::function<void()>> fn;
  };
  // The components one frame pass visits, in wake order: those shown
  // (enabled and active) whose type takes part in the pass; for the first
  // pass, those not yet started. Entries gone during a pass are null; new
  // ones wait in `pending` until the next pass begins.
  struct PassList {
    std::vector<Component*> items;
    std::vector<Component*> pending;
    std::size_t holes = 0;
  };
  enum Pass { kFirstList, kFrameList, kLateList };
  struct ServiceEntry {
    std::shared_ptr<void> value;
    std::uint64_t serial = 0;  // making order
    int frameHook = 0;         // the hook that steps value, if its type has a frame slot
  };
  struct RunningSequence {
    int id;
    Handle<Component> owner;
    Sequence::Handle handle;
  };
  struct DelayedCall {
    Handle<Component> owner;
    std::string name;
    float remaining;
    float rate;                                 // < 0: once
    std::weak_ptr<const MethodHandler> method;  // looked up again once replaced
  };
  struct PendingDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
    float remaining;
  };

  void RegisterLive(Component* c);
  void UnregisterLive(Component* c);
  void RunHooks(FrameSlot slot);
  void RunComponents(void (Component::*callback)(), bool first);
  // A component became shown or hidden: it joins or leaves the pass lists.
  void Enlist(Component* c);
  void Delist(Component* c);
  void AddToPass(Component* c, Pass pass);
  void RemoveFromPass(Component* c, Pass pass);
  void SettlePass(Pass pass);
  // Logs what a component's code threw; at the frame boundary, also
  // disables the component.
  static void Contain(Component* component, const std::string& where, std::exception_ptr error,
                      bool disable = true);
  // The entry of a service being installed: stamped as the newest, its old
  // value's frame hook removed.
  ServiceEntry& ServiceSlot(std::size_t index);
  void DestroyServices();
  void StepSequences();
  void StepDelayedCalls();
  void ProcessDestroys();
  void DeliverPosted();
  void CompactLive();

  EngineOptions options_;
  float delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
  double realtime_ = 0;
  std::int64_t frame_ = 0;
  float timeScale_ = 1;
  int targetFrameRate_ = 60;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  std::unique_ptr<EventLog> events_;
  WallClock clock_;
  Random random_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<SceneManager> scenes_;

  std::uint64_t trackablesGone_ = 0;
  std::vector<Component*> live_;
  std::size_t liveHoles_ = 0;
  std::uint64_t nextWakeSerial_ = 1;
  PassList passes_[3];
  std::vector<Hook> hooks_[kFrameSlotCount];
  int nextHookId_ = 1;
  std::vector<ServiceEntry> services_;  // by service index
  std::uint64_t nextServiceSerial_ = 1;
  std::vector<RunningSequence> sequences_;
  int nextSequenceId_ = 1;
  std::vector<DelayedCall> calls_;
  std::vector<PendingDestroy> destroys_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
};

// The running engine's T (made on first use unless create is false); null
// without a running engine.
template <class T>
T* RunningService(bool create = true) {
  Engine* engine = Engine::Instance();
  if (!engine) return nullptr;
  return create ? &engine->Service<T>() : engine->FindService<T>();
}

template <class T>
T* Engine::FindService() const {
  std::size_t index = detail::ServiceIndex<T>();
  if (index >= services_.size()) return nullptr;
  return static_cast<T*>(services_[index].value.get());
}

template <class T>
std::shared_ptr<T> Engine::ServicePtr() {
  Service<T>();
  return std::static_pointer_cast<T>(services_[detail::ServiceIndex<T>()].value);
}

template <class T>
T& Engine::Service() {
  if (T* found = FindService<T>()) return *found;
  if constexpr (std::is_constructible_v<T, Engine&>) {
    return SetService<T>(std::make_shared<T>(*this));
  } else {
    return SetService<T>(std::make_shared<T>());
  }
}

template <class T>
T& Engine::SetService(std::shared_ptr<T> value) {
  T& ref = *value;
  ServiceEntry& entry = ServiceSlot(detail::ServiceIndex<T>());
  // The one replaced goes last: its destructor may reach other services.
  std::shared_ptr<void> old = std::exchange(entry.value, value);
  if constexpr (detail::HasFrameSlot<T>) {
    std::weak_ptr<T> weak = value;
    entry.frameHook = AddHook(T::kFrameSlot, [weak] {
      if (auto live = weak.lock()) live->Update();
    });
  }
  old.reset();
  return ref;
}

template <class T>
void Engine::RemoveService() {
  std::size_t index = detail::ServiceIndex<T>();
  if (index >= services_.size()) return;
  if (int hook = std::exchange(services_[index].frameHook, 0)) RemoveHook(hook);
  auto old = std::move(services_[index].value);
}

}  // namespace host
