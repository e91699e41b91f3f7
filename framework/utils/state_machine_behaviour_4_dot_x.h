#pragma once
// Per-layer state events of the animator on the same object, found by
// polling it after every frame: a state is entered (when a transition to it
// starts, or at once on a jump), its entry completes (the transition has
// ended), it updates (every frame it stays) and it is left. The first frame
// of a layer enters its state without leaving any.
//
// Subclasses override the four operations; others listen to the events,
// which the operations raise when they have listeners.
#include <functional>
#include <vector>

#include "host/anim/animator.h"
#include "host/component.h"
#include "host/handle.h"

class StateMachineBehaviour4DotX : public host::Component {
 public:
  HOST_COMPONENT(StateMachineBehaviour4DotX)
  using EventSMB4DotX =
      std::function<void(host::anim::Animator* animator,
                         const host::anim::AnimatorStateInfo& stateInfo, int layerIndex)>;

  // Listeners of one event, called in the order they were added.
  class Event {
   public:
    int Add(EventSMB4DotX listener);
    void Remove(int id);
    bool HasListeners() const { return !listeners_.empty(); }
    void Raise(host::anim::Animator* animator, const host::anim::AnimatorStateInfo& stateInfo,
               int layerIndex) const;

   private:
    std::vector<std::pair<int, EventSMB4DotX>> listeners_;
    int nextId_ = 1;
  };

  Event onStateEnter;
  Event onStateEnterCompleted;
  Event onStateUpdate;
  Event onStateExit;

  host::Handle<host::anim::Animator> mAnimator;
  std::vector<int> mLayerLastStateNameHash;
  std::vector<host::anim::AnimatorStateInfo> mLayerLastStateInfos;
  std::vector<bool> mLayerStateIsInTranslated;
  int mLayerCount = 0;

  virtual void OnStateEnter(host::anim::Animator* animator,
                            const host::anim::AnimatorStateInfo& stateInfo, int layerIndex);
  virtual void OnStateEnterCompleted(host::anim::Animator* animator,
                                     const host::anim::AnimatorStateInfo& stateInfo,
                                     int layerIndex);
  virtual void OnStateUpdate(host::anim::Animator* animator,
                             const host::anim::AnimatorStateInfo& stateInfo, int layerIndex);
  virtual void OnStateExit(host::anim::Animator* animator,
                           const host::anim::AnimatorStateInfo& stateInfo, int layerIndex);

  // Finds the animator and sets up the layers (none without an animator).
  void OnFirstFrame() override;
  // Polls every layer (after the animators have stepped).
  void OnLateFrame() override;

 private:
  void PollLayer(host::anim::Animator* animator, int layer);
};
