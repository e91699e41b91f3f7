#pragma once
// A one-line text entry. A press focuses it (it becomes the selected object);
// typed text goes in, Backspace removes the last character, Return submits
// and ends the edit, Escape or a press elsewhere ends the edit. The shown
// text goes to "textComponent"; "placeholder" shows while it is empty.
#include <string>

#include "host/ui/selectable.h"
#include "host/ui/signal.h"

namespace host::ui {

class Text;

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
 public:
  HOST_COMPONENT(InputField)
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };
  // "textComponent" and "placeholder" are paths.
  HOST_PROPERTIES(InputField, Selectable::Properties(), Field("text", &InputField::text_),
                  Field("characterLimit", &InputField::characterLimit),
                  Enum("contentType", &InputField::contentType,
                       {{"Standard", ContentType::Standard},
                        {"IntegerNumber", ContentType::IntegerNumber},
                        {"DecimalNumber", ContentType::DecimalNumber},
                        {"Alphanumeric", ContentType::Alphanumeric},
                        {"Password", ContentType::Password},
                        {"Pin", ContentType::Pin}}),
                  Field("readOnly", &InputField::readOnly),
                  Field("textComponent", &InputField::textComponent_),
                  Field("placeholder", &InputField::placeholder_))
  void OnShown() override;

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;
  Signal<const std::string&> onSubmit;

  int characterLimit = 0;  // code points; 0: none
  ContentType contentType = ContentType::Standard;
  bool readOnly = false;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  Text* textComponent() const;
  void SetTextComponent(Text* t);
  Text* placeholder() const;

  void OnPointerClick(PointerEvent&) override {}
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKeyInput(Key key) override;

 private:
  void Apply(std::string t, bool notify);
  std::string Filter(const std::string& current, const std::string& typed) const;
  void UpdateLabel();
  std::string text_;
  bool focused_ = false;
  ObjectRef textComponent_;
  ObjectRef placeholder_;
};

}  // namespace host::ui
