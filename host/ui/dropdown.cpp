/*
 * Keeps a chosen index into the options and mirrors it into a caption, and builds the open list
 * from ordinary objects on demand. A click leads to Show, which creates the blocker and one
 * clickable item per option; an item's click runs Hide and then SetValue, which updates the
 * caption before it notifies. The two handles list_ and blocker_ are the whole open state, so
 * closing means destroying what they point to and resetting them.
 */
#include "host/ui/dropdown.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/props.h"
#include "host/ui/text.h"

namespace host::ui {
namespace {

// Relays a click on a list object to its dropdown; it takes the press
// itself, so that the dropdown around it does not.
class DropdownClick : public Component, public PointerDownHandler, public PointerClickHandler {
 public:
  HOST_COMPONENT(DropdownClick)
  std::function<void()> onClick;
  // Empty on purpose: having the handler makes this object the receiver of the press, which the
  // release must match to count as a click.
  void OnPointerDown(PointerEvent&) override {}
  void OnPointerClick(PointerEvent& e) override {
    if (e.button == PointerButton::Left && onClick) onClick();
  }
};

GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 amin, Vec2 amax, Vec2 pivot,
                     Vec2 pos, Vec2 size) {
  auto* o = GameObject::Create(name, parent);
  auto& t = o->transform();
  t.MakeRect();
  t.SetAnchorMin(amin);
  t.SetAnchorMax(amax);
  t.SetPivot(pivot);
  t.SetAnchoredPosition(pos);
  t.SetSizeDelta(size);
  return o;
}

// Gives the object a canvas with its own sorting order; the raycaster is needed because hit
// testing considers only canvases that have one.
void OnTop(GameObject* o, int order) {
  auto* c = o->AddComponent<Canvas>();
  c->SetOverrideSorting(true);
  c->SetSortingOrder(order);
  o->AddComponent<GraphicRaycaster>();
}

}  // namespace

void Dropdown::OnShown() {
  Selectable::OnShown();
  RefreshShownValue();
}

// The blocker sits under the root canvas, not under the dropdown, so it has to be removed
// explicitly here.
void Dropdown::OnHidden() {
  Selectable::OnHidden();
  Hide();
}

void Dropdown::SetValue(int v) {
  Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
  Set(v, false);
}

// With three options, 7 becomes 2 and -1 becomes 0. value_ and the caption are updated before the
// event, so listeners read the new state.
void Dropdown::Set(int v, bool notify) {
  v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_ && !options.empty()) {
    RefreshShownValue();
    return;
  }
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& list) {
  options.insert(options.end(), list.begin(), list.end());
  RefreshShownValue();
}

// Resets the choice to 0 without raising the change event.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

Text* Dropdown::captionText() const {
  return caption_.GetComponent<Text>(gameObject());
}

void Dropdown::SetCaptionText(Text* t) {
  caption_.Set(t ? t->gameObject() : nullptr, gameObject());
  RefreshShownValue();
}

Image* Dropdown::captionImage() const {
  return captionImage_.GetComponent<Image>(gameObject());
}

// Checks the range again because options is public and value_ can be loaded as a property, so the
// index may not fit; the caption is then emptied. An option without an image disables the caption
// image.
void Dropdown::RefreshShownValue() {
  if (!gameObject()) return;
  bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
  if (auto* t = captionText()) t->SetText(has ? options[value_].text : std::string());
  if (auto* i = captionImage()) {
    i->SetSprite(has ? options[value_].image : nullptr);
    i->SetEnabled(has && options[value_].image != nullptr);
  }
}

void Dropdown::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  Show();
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled() || options.empty()) return;
  auto* owner = gameObject();
  auto* canvas = owner->GetComponentInParent<Canvas>();
  auto* root = canvas ? canvas->rootCanvas()->gameObject() : nullptr;
  // The click callbacks live on other objects and may run after the dropdown is gone, so they hold
  // a handle and test it.
  Handle<Dropdown> self(this);
  if (root) {
    auto* blocker = MakeRect("Blocker", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // One below the list's 30000, so that clicks on the list reach its items and clicks elsewhere
    // reach the blocker.
    OnTop(blocker, 29999);
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<DropdownClick>()->onClick = [self] {
      if (self) self->Hide();
    };
    blocker_ = blocker;
  }
  // The list hangs from the owner's bottom edge at the owner's width. With three options of height
  // 40 it is 120 high, and item 2 starts at y -80 from its top.
  float h = itemHeight * static_cast<float>(options.size());
  auto* list = MakeRect("Dropdown List", owner, {0, 0}, {1, 0}, {0.5f, 1}, {}, {0, h});
  OnTop(list, 30000);
  list->AddComponent<Image>();
  for (std::size_t i = 0; i < options.size(); ++i) {
    auto* item =
        MakeRect("Item " + std::to_string(i) + ": " + options[i].text, list, {0, 1}, {1, 1},
                 {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)}, {0, itemHeight});
    auto* bg = item->AddComponent<Image>();
    if (static_cast<int>(i) == value_) bg->SetColor({0.85f, 0.85f, 0.85f, 1});
    int index = static_cast<int>(i);
    item->AddComponent<DropdownClick>()->onClick = [self, index] {
      if (!self) return;
      // Closes first, so that listeners of the change event find the dropdown collapsed.
      self->Hide();
      self->SetValue(index);
    };
    auto* label = MakeRect("Item Label", item, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* text = label->AddComponent<Text>();
    text->SetText(options[i].text);
    text->SetColor(Color::Black());
    text->SetRaycastTarget(false);
    if (auto* caption = captionText()) {
      text->SetFontSize(caption->fontSize());
      text->SetFont(caption->font());
    }
  }
  list_ = list;
}

// Does nothing when already closed. Resetting the handles makes isExpanded() false at once.
void Dropdown::Hide() {
  for (auto* h : {&list_, &blocker_}) {
    if (auto* o = h->get()) {
      o->SetActive(false);
      GameObject::Destroy(o);
    }
    h->reset();
  }
}

}  // namespace host::ui
