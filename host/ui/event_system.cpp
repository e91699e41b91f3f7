/*
 * Turns queued input into calls on handler components. Process drains the queue in order, and each
 * pointer event raycasts for the object under it, then looks from there up through the parents for
 * a handler. A press stores its receiver, drag target and click eligibility in pointers_, one
 * entry per button, and Move and Up act on that entry until the release clears it. Hover and
 * selection are shared by all buttons. Objects are kept as handles between calls, since a handler
 * may destroy what the next step needs.
 */
#include "host/ui/event_system.h"

#include <algorithm>

#include "host/component.h"
#include "host/game_object.h"
#include "host/ui/ui_system.h"

namespace host::ui {
namespace {

// Disabled components do not count, so the search in FindHandler passes over an object whose
// handlers are all off.
template <class H>
bool HasHandler(const GameObject* o) {
  for (auto& c : o->components())
    if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The first object from start up through its parents with an active handler.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (auto* o = start; o; o = o->parent())
    if (o->activeInHierarchy() && HasHandler<H>(o)) return o;
  return nullptr;
}

// Calls fn on every active handler component of target; true if any.
template <class H, class F>
bool Execute(GameObject* target, F&& fn) {
  if (!target) return false;
  // Collects handles before calling anything: a handler may add, remove or disable components, so
  // the live list must not be walked during the calls, and each component is tested again right
  // before its turn.
  std::vector<Handle<Component>> list;
  for (auto& c : target->components())
    if (ComponentCast<H>(c.get())) list.emplace_back(c.get());
  bool any = false;
  for (auto& h : list) {
    auto* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    any = true;
    fn(*ComponentCast<H>(c));
  }
  return any;
}

// Runs the handler on the first object that has one; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
  auto* target = FindHandler<H>(start);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace

EventSystem* EventSystem::current() {
  auto* ui = UiSystem::Current();
  return ui ? &ui->events() : nullptr;
}

void EventSystem::QueuePointerDown(Vec2 screen, PointerButton button) {
  queue_.push_back({.type = Queued::Type::Down, .position = screen, .button = button});
}
void EventSystem::QueuePointerMove(Vec2 screen) {
  queue_.push_back({.type = Queued::Type::Move, .position = screen});
}
void EventSystem::QueuePointerUp(Vec2 screen, PointerButton button) {
  queue_.push_back({.type = Queued::Type::Up, .position = screen, .button = button});
}
void EventSystem::QueueScroll(Vec2 screen, Vec2 delta) {
  queue_.push_back({.type = Queued::Type::Scroll, .position = screen, .delta = delta});
}
void EventSystem::QueueKeyDown(Key key) {
  queue_.push_back({.type = Queued::Type::KeyDown, .key = key});
}
void EventSystem::QueueKeyUp(Key key) {
  queue_.push_back({.type = Queued::Type::KeyUp, .key = key});
}
void EventSystem::QueueText(std::string utf8) {
  queue_.push_back({.type = Queued::Type::Text, .text = std::move(utf8)});
}

// The pressed and released flags last from one Process to the next, while the held flags carry
// over. A press and release in the same batch leave both flags set with the button no longer held.
void EventSystem::Process() {
  keyDown_.reset();
  keyUp_.reset();
  buttonDown_ = {};
  buttonUp_ = {};
  // Takes the whole queue out first, so events that handlers queue during this loop wait for the
  // next Process.
  auto batch = std::move(queue_);
  queue_.clear();
  for (auto& q : batch) {
    switch (q.type) {
      case Queued::Type::Down:
        Down(q.position, q.button);
        break;
      case Queued::Type::Move:
        Move(q.position);
        break;
      case Queued::Type::Up:
        Up(q.position, q.button);
        break;
      case Queued::Type::Scroll:
        Scroll(q.position, q.delta);
        break;
      case Queued::Type::KeyDown:
        KeyEvent(q.key, true);
        break;
      case Queued::Type::KeyUp:
        KeyEvent(q.key, false);
        break;
      case Queued::Type::Text:
        TextEvent(q.text);
        break;
    }
  }
}

GameObject* EventSystem::HitAt(Vec2 pos) {
  return ui_.Raycast(pos);
}

bool EventSystem::HasPointerEvents() const {
  for (auto& q : queue_)
    if (q.type != Queued::Type::KeyDown && q.type != Queued::Type::KeyUp &&
        q.type != Queued::Type::Text)
      return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject() const {
  return IsPointerOverGameObject(pointer_);
}

bool EventSystem::IsPointerOverGameObject(Vec2 screen) const {
  // May be asked at any time, so the layout is brought up to date before the raycast.
  ui_.LayoutIfNeeded();
  return ui_.Raycast(screen) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selected_.get() == object) return;
  // The new selection is stored before OnDeselect runs, so that handler sees it and may select
  // something else. The check below then skips OnSelect for an object that is no longer the
  // selected one.
  Handle<GameObject> old = selected_;
  selected_ = object;
  if (old) Execute<SelectHandler>(old.get(), [](SelectHandler& h) { h.OnDeselect(); });
  if (selected_ && selected_.get() == object)
    Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

// Compares the old and new chains from the hit object up to its root. Moving from child A to child
// B of the same parent exits A and enters B, and the parent hears nothing. Exits run child first,
// enters run parent first.
void EventSystem::UpdateHover(GameObject* hit, PointerEvent& e) {
  std::vector<Handle<GameObject>> chain;
  for (auto* o = hit; o; o = o->parent()) chain.emplace_back(o);
  auto contains = [](const std::vector<Handle<GameObject>>& list, GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](auto& h) { return h.get() == o; });
  };
  // The stored chain is replaced before any handler runs, so hovered() already gives the new
  // object inside the callbacks.
  auto old = hoverChain_;
  hoverChain_ = chain;
  hovered_ = hit;
  e.pointerEnter = hit;
  for (auto& h : old)
    if (auto* o = h.get(); o && !contains(chain, o))
      Execute<PointerExitHandler>(o, [&](PointerExitHandler& x) { x.OnPointerExit(e); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto* o = it->get(); o && !contains(old, o))
      Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& x) { x.OnPointerEnter(e); });
}

void EventSystem::Down(Vec2 pos, PointerButton b) {
  int bi = static_cast<int>(b);
  if (pressed_[bi]) Up(pos, b);  // a press without its release ends first
  pointer_ = pos;
  buttonHeld_[bi] = true;
  buttonDown_[bi] = true;
  GameObject* hit = HitAt(pos);
  auto& e = pointers_[bi];
  // Starts from a blank event, so nothing of the previous press with this button, such as a drag,
  // carries over.
  e = PointerEvent{};
  e.button = b;
  e.position = e.pressPosition = pos;
  e.eligibleForClick = true;
  e.rawPointerPress = hit;
  UpdateHover(hit, e);
  pressed_[bi] = true;

  // Selection follows the press (or clears when nothing selectable is under it).
  Handle<GameObject> hitHandle(hit);
  // Selecting runs handlers that may destroy the hit object, hence the handle around this call.
  SetSelectedGameObject(FindHandler<SelectHandler>(hit));
  hit = hitHandle.get();

  GameObject* press =
      ExecuteHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  // Without a press handler the click handler is stored as the receiver, because Up clicks only
  // when its target equals pointerPress.
  if (!press) press = FindHandler<PointerClickHandler>(hitHandle.get());
  e.pointerPress = press;
  e.clickCount = 1;
  // Only remembers the drag target; the drag itself begins in Move, once the threshold is reached.
  GameObject* drag = FindHandler<DragHandler>(hitHandle.get());
  e.pointerDrag = drag;
  if (drag)
    Execute<InitializePotentialDragHandler>(
        drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

// Updates every held button's event, then the hover once. Delta is measured from the last pointer
// position of any event, not from the press.
void EventSystem::Move(Vec2 pos) {
  Vec2 last = pointer_;
  pointer_ = pos;
  GameObject* hit = HitAt(pos);
  for (int bi = 0; bi < 3; ++bi) {
    if (!pressed_[bi]) continue;
    auto& e = pointers_[bi];
    e.position = pos;
    e.delta = pos - last;
    e.pointerEnter = hit;
    // Only a drag of another object (a list under a button) spoils the
    // click: with nothing to drag, or a button that follows its own drag, a
    // finger sliding on the button still presses it.
    if (!e.dragging && (pos - e.pressPosition).Length() >= pixelDragThreshold) {
      if (auto* d = e.pointerDrag.get()) {
        if (d != e.pointerPress.get()) e.eligibleForClick = false;
        e.dragging = true;
        Execute<BeginDragHandler>(d, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
      }
    }
    if (e.dragging)
      if (auto* d = e.pointerDrag.get())
        Execute<DragHandler>(d, [&](DragHandler& h) { h.OnDrag(e); });
  }
  // With the left button up, hover handlers get a copy, so the stored event stays as it was.
  PointerEvent hover = pointers_[0];
  hover.position = pos;
  UpdateHover(hit, pressed_[0] ? pointers_[0] : hover);
}

// Handlers run in the order up, click, end drag, and the press state is cleared only afterwards,
// so they can still read it. A release without a press is ignored.
void EventSystem::Up(Vec2 pos, PointerButton b) {
  int bi = static_cast<int>(b);
  if (!pressed_[bi]) return;
  // A release elsewhere counts as a move first, so hover and drag are current: pressing and
  // releasing 50 pixels apart with no move between still begins and ends a drag.
  if (pos != pointer_) Move(pos);
  pointer_ = pos;
  buttonHeld_[bi] = false;
  buttonUp_[bi] = true;
  GameObject* hit = HitAt(pos);
  auto& e = pointers_[bi];
  e.position = pos;
  e.pointerEnter = hit;
  Handle<GameObject> hitHandle(hit);
  if (auto* p = e.pointerPress.get())
    Execute<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  // Searched after OnPointerUp, which may have changed the objects. If a child took the press and
  // only its parent handles clicks, the two differ and no click follows.
  GameObject* clickTarget = FindHandler<PointerClickHandler>(hitHandle.get());
  if (b == PointerButton::Left && e.eligibleForClick && clickTarget &&
      clickTarget == e.pointerPress.get())
    Execute<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (e.dragging)
    if (auto* d = e.pointerDrag.get())
      Execute<EndDragHandler>(d, [&](EndDragHandler& h) { h.OnEndDrag(e); });
  pressed_[bi] = false;
  e.dragging = false;
  e.pointerPress.reset();
  e.pointerDrag.reset();
  e.rawPointerPress.reset();
  e.eligibleForClick = false;
}

// Leaves hover and pressed buttons alone, but moves pointer_, so the next move's delta counts from
// here.
void EventSystem::Scroll(Vec2 pos, Vec2 delta) {
  pointer_ = pos;
  GameObject* hit = HitAt(pos);
  PointerEvent e;
  e.position = pos;
  e.scrollDelta = delta;
  e.pointerEnter = hit;
  ExecuteHierarchy<ScrollHandler>(hit, [&](ScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::KeyEvent(Key key, bool down) {
  auto i = Index(key);
  // Index maps out-of-range keys to 0, and these are dropped here.
  if (i == 0) return;
  if (down) {
    keyHeld_[i] = true;
    keyDown_[i] = true;
    // Repeated downs of a held key are passed on each time, and releases only change the flags.
    if (auto* s = selected_.get())
      Execute<TextInputHandler>(s, [&](TextInputHandler& h) { h.OnKeyInput(key); });
  } else {
    keyHeld_[i] = false;
    keyUp_[i] = true;
  }
}

// Goes to the selected object itself, not up through its parents; with nothing selected the text
// is dropped.
void EventSystem::TextEvent(const std::string& text) {
  if (auto* s = selected_.get())
    Execute<TextInputHandler>(s, [&](TextInputHandler& h) { h.OnTextInput(text); });
}

}  // namespace host::ui
