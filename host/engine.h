#pragma once
// The engine: one per run (tests make one per test). It owns the scenes, the
// clocks, the preference store and the random source, and runs frames.
//
// One frame (Step), in order:
//   1. time advances (scaled by the time scale);
//   2. posted tasks and messages are delivered (native replies arrive here);
//   3. Input hooks (pointer and key events);
//   4. OnFirstFrame of components new to play, then OnFrame of every
//      enabled component on an active object, in the order they woke;
//   5. step sequences, then due delayed calls;
//   6. Update hooks (tweens, animators, audio, network);
//   7. OnLateFrame;
//   8. pending scene loads complete; destroyed objects go;
//   9. Render hooks, then EndOfFrame hooks; the preference store is saved
//      when it changed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/clock.h"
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

enum class FramePhase { Input, Update, Render, EndOfFrame };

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
  // The HTTP client, made on first use and polled at every frame's Update phase.
  HttpClient& http();

  // Runs fn on the main thread at the start of the next frame; safe from any thread.
  void Post(std::function<void()> fn);
  // Delivers a message to the first object of that name (kept objects
  // included) at the start of the next frame; safe from any thread.
  void SendMessageTo(std::string objectName, std::string method, std::string argument = {});

  int AddHook(FramePhase phase, std::function<void()> fn);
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

 private:
  friend class Component;
  friend class GameObject;
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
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
    float rate;  // < 0: once
  };
  struct PendingDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
    float remaining;
  };

  void RegisterLive(Component* c);
  void UnregisterLive(Component* c);
  void RunHooks(FramePhase phase);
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
  std::unique_ptr<HttpClient> http_;

  std::vector<Component*> live_;
  std::size_t liveHoles_ = 0;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::vector<RunningSequence> sequences_;
  int nextSequenceId_ = 1;
  std::vector<DelayedCall> calls_;
  std::vector<PendingDestroy> destroys_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace host
