/*
 * Polls the animator on the same object once a frame and turns the state seen on each layer into
 * enter, completed, update and exit calls. OnFirstFrame sizes the per-layer records, OnLateFrame
 * walks the layers, and PollLayer compares the animator with those records to pick the calls. The
 * base operations just raise the matching event, so an override that does not call its base
 * silences the listeners. The records carry over from frame to frame, so OnFirstFrame has to run
 * before the first poll.
 */
#include "framework/utils/state_machine_behaviour_4_dot_x.h"

#include <algorithm>

#include "host/game_object.h"
#include "host/log.h"

using host::anim::Animator;
using host::anim::AnimatorStateInfo;

int StateMachineBehaviour4DotX::Event::Add(EventSMB4DotX listener) {
  // Ids count up and are not handed out again, so removing an id twice leaves the other listeners
  // alone.
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void StateMachineBehaviour4DotX::Event::Remove(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void StateMachineBehaviour4DotX::Event::Raise(Animator* animator,
                                              const AnimatorStateInfo& stateInfo,
                                              int layerIndex) const {
  // A listener removed during the raise is still called this time, and one added is first called
  // at the next raise.
  const auto listeners = listeners_;  // a listener may add or remove others
  for (const auto& [id, listener] : listeners)
    if (listener) listener(animator, stateInfo, layerIndex);
}

void StateMachineBehaviour4DotX::OnStateEnter(Animator* animator,
                                              const AnimatorStateInfo& stateInfo, int layerIndex) {
  if (onStateEnter.HasListeners()) onStateEnter.Raise(animator, stateInfo, layerIndex);
}

void StateMachineBehaviour4DotX::OnStateEnterCompleted(Animator* animator,
                                                       const AnimatorStateInfo& stateInfo,
                                                       int layerIndex) {
  if (onStateEnterCompleted.HasListeners())
    onStateEnterCompleted.Raise(animator, stateInfo, layerIndex);
}

void StateMachineBehaviour4DotX::OnStateUpdate(Animator* animator,
                                               const AnimatorStateInfo& stateInfo, int layerIndex) {
  if (onStateUpdate.HasListeners()) onStateUpdate.Raise(animator, stateInfo, layerIndex);
}

void StateMachineBehaviour4DotX::OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo,
                                             int layerIndex) {
  if (onStateExit.HasListeners()) onStateExit.Raise(animator, stateInfo, layerIndex);
}

void StateMachineBehaviour4DotX::OnFirstFrame() {
  mAnimator = gameObject()->GetComponent<Animator>();
  if (!mAnimator)
    host::Log::Warning("StateMachineBehaviour4DotX on " + name() + ": no animator on the object");
  // The count is taken once, so layers the animator gains later are not polled.
  mLayerCount = mAnimator ? mAnimator->layerCount() : 0;
  const auto count = static_cast<std::size_t>(mLayerCount);
  // -1 marks a layer that has not entered a state yet; PollLayer skips the exit call for it on a
  // jump.
  mLayerLastStateNameHash.assign(count, -1);
  mLayerLastStateInfos.assign(count, AnimatorStateInfo{});
  mLayerStateIsInTranslated.assign(count, false);
}

void StateMachineBehaviour4DotX::OnLateFrame() {
  host::Handle<StateMachineBehaviour4DotX> self(this);
  for (int layer = 0; layer < mLayerCount && self; ++layer) {
    Animator* animator = mAnimator.get();
    // Looked up again for each layer, because a handler may have removed the animator or given it
    // fewer layers.
    if (!animator || layer >= animator->layerCount()) return;
    PollLayer(animator, layer);
  }
}

void StateMachineBehaviour4DotX::PollLayer(Animator* animator, int layer) {
  const auto L = static_cast<std::size_t>(layer);
  if (animator->IsInTransition(layer)) {
    const AnimatorStateInfo next = animator->GetNextStateInfo(layer);
    // Only the first frame of a transition saves the state being left, since it is no longer the
    // current one when its exit is raised at the end.
    if (!mLayerStateIsInTranslated[L]) {
      mLayerLastStateInfos[L] = animator->GetCurrentStateInfo(layer);
      mLayerStateIsInTranslated[L] = true;
    }
    if (next.fullPathHash == mLayerLastStateNameHash[L]) {
      OnStateUpdate(animator, next, layer);
    } else {
      // Stored at the start, so later frames of the transition count as updates, and so do the
      // frames after it.
      mLayerLastStateNameHash[L] = next.fullPathHash;
      OnStateEnter(animator, next, layer);
    }
    return;
  }
  const AnimatorStateInfo current = animator->GetCurrentStateInfo(layer);
  if (mLayerStateIsInTranslated[L]) {
    mLayerStateIsInTranslated[L] = false;
    const AnimatorStateInfo left = mLayerLastStateInfos[L];
    OnStateExit(animator, left, layer);
    OnStateEnterCompleted(animator, current, layer);
    OnStateUpdate(animator, current, layer);
    // Plain updates do not refresh this record, so the exit after a jump reports the info stored
    // when the state was entered or completed.
    mLayerLastStateInfos[L] = current;
  } else if (current.fullPathHash == mLayerLastStateNameHash[L]) {
    OnStateUpdate(animator, current, layer);
  } else {
    if (mLayerLastStateNameHash[L] != -1) OnStateExit(animator, mLayerLastStateInfos[L], layer);
    mLayerLastStateNameHash[L] = current.fullPathHash;
    mLayerLastStateInfos[L] = current;
    OnStateEnter(animator, current, layer);
    OnStateEnterCompleted(animator, current, layer);
  }
}
