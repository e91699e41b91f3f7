/*
 * Animates a panel in and out with tweens and counts it among the shown panels. Show and Hide flip
 * mIsPanelShow at once and only start the animation, so the flag runs ahead of what is on screen.
 * PopPanelShowCount rises as the fade-in starts and falls when the tweens that end the hiding are
 * done, right before the callback runs and the object is destroyed.
 */
#include "framework/ui/popup_panel.h"

#include <memory>

#include "framework/nubo_utils.h"
#include "framework/ui/pop_panel_show_count.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/props.h"

namespace {

using host::tween::Ease;
using host::tween::Tween;

// A canvas group's or an image's alpha.
template <class Faded>
Tween Alpha(Faded* faded, float to, float duration) {
  return host::tween::Fade(*faded, to, duration).SetUnscaled();
}

}  // namespace

struct PopupPanel::Parts {
  host::ui::Image* bg = nullptr;
  host::GameObject* node = nullptr;
  host::ui::CanvasGroup* nodeGroup = nullptr;
};

bool PopupPanel::doPanelClickedAction(ShowAction sa, bool needSwitch, float delay) {
  mShowAction = sa;
  // Both settings are stored first because Show and Hide read them; the delay therefore also
  // postpones hiding. A shown panel without needSwitch stays as it is and the result is true.
  mFadeInDelay = delay;
  if (needSwitch && mIsPanelShow)
    Hide(nullptr, 0);
  else if (!mIsPanelShow)
    Show();
  return mIsPanelShow;
}

void PopupPanel::Show() {
  mIsPanelShow = true;
  FadeIn();
}

void PopupPanel::Hide(std::function<void()> callback, float destroyDelay) {
  mIsPanelShow = false;
  FadeOut(std::move(callback), destroyDelay);
}

bool PopupPanel::FindParts(Parts& p) const {
  // Every missing piece is logged before returning, and p may then be half filled, so callers use
  // it only after true.
  auto warn = [this](const std::string& what) { host::Log::Warning(name() + " " + what); };
  bool ok = true;
  if (auto* bg = NuboUtils::FindGameObjectByName(gameObject(), "BG"))
    p.bg = bg->GetComponent<host::ui::Image>();
  if (!p.bg) {
    warn("Miss Gameobject : BG!");
    ok = false;
  }
  p.node = NuboUtils::FindGameObjectByName(gameObject(), "Node");
  if (!p.node) {
    warn("Miss Gameobject : Node!");
    ok = false;
  } else if (!(p.nodeGroup = p.node->GetComponent<host::ui::CanvasGroup>())) {
    warn("Miss CanvasGroup : Node!");
    ok = false;
  }
  if (!ok) warn("NO Canvas, Change to Image And Node Model ...");
  return ok;
}

void PopupPanel::FadeIn() {
  PopPanelShowCount::AddCount();
  if (auto* g = gameObject()->GetComponent<host::ui::CanvasGroup>()) {
    // Alpha drops to 0 immediately, which keeps the panel invisible while the delay runs.
    g->SetAlpha(0);
    Alpha(g, 1, 0.5f).SetDelay(mFadeInDelay);
  }
  Parts p;
  if (!FindParts(p)) return;
  if (mShowAction == ShowAction::eNormalFade) {
    p.bg->SetAlpha(0);
    Alpha(p.bg, 0.5f, 0.5f).SetDelay(mFadeInDelay);
  } else {
    p.bg->SetAlpha(0);
    Alpha(p.bg, 0.5f, 0.3f).SetDelay(mFadeInDelay);
    auto& t = p.node->transform();
    // The body grows from nothing; OutBack overshoots mShowScaleRate and then settles on it, so a
    // rate of 1.2 ends at 1.2.
    t.SetLocalScale({0, 0, 0});
    host::tween::Scale(t, host::Vec3::One() * mShowScaleRate, 0.3f)
        .SetEase(Ease::OutBack)
        .SetDelay(mFadeInDelay)
        .SetUnscaled();
  }
}

void PopupPanel::FadeOut(std::function<void()> callback, float destroyDelay) {
  if (auto* g = gameObject()->GetComponent<host::ui::CanvasGroup>()) Alpha(g, 0, 0.5f);
  Parts p;
  if (!FindParts(p)) return;
  // The panel goes once the last of its tweens has finished.
  host::Handle<host::GameObject> self(gameObject());
  // Both tweens get their own copy of done, so the counter is shared through a pointer: the first
  // to finish takes it from 2 to 1 and returns, the second reaches 0 and goes on.
  auto pending = std::make_shared<int>(2);
  auto done = [self, pending, callback = std::move(callback)] {
    if (--*pending > 0) return;
    PopPanelShowCount::SubCount();
    // The callback still finds the object undestroyed. It may destroy the object itself, hence the
    // handle check that follows.
    if (callback) callback();
    if (auto* o = self.get()) host::GameObject::Destroy(o);
  };
  float after = mFadeInDelay + destroyDelay;
  if (mShowAction == ShowAction::eNormalFade) {
    Alpha(p.nodeGroup, 0, 0.5f).SetDelay(after).OnComplete(done);
    Alpha(p.bg, 0, 0.5f).SetDelay(after).OnComplete(done);
  } else {
    Alpha(p.bg, 0, 0.3f).OnComplete(done);
    host::tween::Scale(p.node->transform(), host::Vec3{0, 0, 0}, 0.3f)
        .SetEase(Ease::InBack)
        .SetDelay(after)
        .SetUnscaled()
        .OnComplete(done);
  }
}
