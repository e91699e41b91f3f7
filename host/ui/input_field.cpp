/*
 * Holds the text of an entry field and keeps its label, placeholder and listeners in step with it.
 * Setters, typing and Backspace all go through Apply, which enforces the length limit, drops
 * changes that change nothing, refreshes the label and then notifies. Only typed text passes
 * through Filter first, so SetText can store what the content type would refuse. Focus follows
 * selection: OnSelect starts an edit, and OnDeselect ends it through DeactivateInputField, which
 * fires onEndEdit.
 */
#include "host/ui/input_field.h"

#include <cctype>

#include "host/game_object.h"
#include "host/ui/event_system.h"
#include "host/ui/props.h"
#include "host/ui/text.h"

namespace host::ui {
namespace {

// Counts the bytes that start a UTF-8 character and skips continuation bytes (10xxxxxx), so "é"
// counts once although it takes two bytes.
std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xc0) != 0x80) ++n;
  return n;
}

}  // namespace

void InputField::OnShown() {
  Selectable::OnShown();
  UpdateLabel();
}

void InputField::SetText(std::string t) {
  Apply(std::move(t), true);
}

void InputField::SetTextWithoutNotify(std::string t) {
  Apply(std::move(t), false);
}

void InputField::Apply(std::string t, bool notify) {
  if (characterLimit > 0 && CodePoints(t) > static_cast<std::size_t>(characterLimit)) {
    std::string cut;
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // The cut falls on the first byte of the first character too many, so it never splits one:
      // with a limit of 2, "aéb" keeps three bytes.
      if ((static_cast<unsigned char>(t[i]) & 0xc0) != 0x80 &&
          ++n > static_cast<std::size_t>(characterLimit))
        break;
      cut += t[i];
    }
    t = std::move(cut);
  }
  // Compared after the cut, so typing into a full field raises no event.
  if (t == text_) return;
  text_ = std::move(t);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

Text* InputField::textComponent() const {
  return textComponent_.GetComponent<Text>(gameObject());
}

void InputField::SetTextComponent(Text* t) {
  textComponent_.Set(t ? t->gameObject() : nullptr, gameObject());
  UpdateLabel();
}

Text* InputField::placeholder() const {
  return placeholder_.GetComponent<Text>(gameObject());
}

void InputField::UpdateLabel() {
  // Text can be set before the component has an object to look the label up from; OnShown fills
  // the label later.
  if (!gameObject()) return;
  if (auto* t = textComponent()) {
    bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
    // Typed markup must appear as typed, not be interpreted.
    t->SetRichText(false);
    t->SetText(hidden ? std::string(CodePoints(text_), '*') : text_);
  }
  if (auto* p = placeholder()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || readOnly) return;
  // Set here as well as in OnSelect, so the field takes focus even without an EventSystem.
  focused_ = true;
  if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that ends the edit again returns at the check above
  // and onEndEdit fires once per edit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (IsInteractable() && !readOnly) focused_ = true;
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

// Returns the part of the typed text the content type accepts, judged byte by byte. A minus counts
// only as the very first character, and a point only once: with "1" present, typing "2.5.3" adds
// "2.53".
std::string InputField::Filter(const std::string& current, const std::string& typed) const {
  std::string out;
  for (char ch : typed) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\n' || c == '\r') continue;  // one line
    switch (contentType) {
      case ContentType::IntegerNumber:
        if (std::isdigit(c) || (c == '-' && current.empty() && out.empty())) out += ch;
        break;
      case ContentType::DecimalNumber:
        if (std::isdigit(c) || (c == '-' && current.empty() && out.empty()) ||
            (c == '.' && (current + out).find('.') == std::string::npos))
          out += ch;
        break;
      case ContentType::Alphanumeric:
        if (std::isalnum(c)) out += ch;
        break;
      case ContentType::Pin:
        if (std::isdigit(c)) out += ch;
        break;
      case ContentType::Standard:
      case ContentType::Password:
        out += ch;
        break;
    }
  }
  return out;
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || readOnly || !IsInteractable()) return;
  Apply(text_ + Filter(text_, utf8), true);
}

void InputField::OnKeyInput(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace:
      if (!readOnly && !text_.empty()) {
        // Steps back over continuation bytes to remove a whole character. It edits a copy because
        // Apply compares against text_ and would see no change otherwise.
        std::string t = text_;
        std::size_t i = t.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xc0) == 0x80) --i;
        t.erase(i);
        Apply(std::move(t), true);
      }
      break;
    case Key::Return:
      // Runs while the field is still focused, so onSubmit comes before onEndEdit.
      onSubmit.Invoke(text_);
      [[fallthrough]];
    case Key::Escape:
      if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
      else
        DeactivateInputField();
      break;
    default:
      break;
  }
}

}  // namespace host::ui
