#pragma once
// A dropdown: a caption showing the chosen option; a click opens a list of
// the options on top of everything (with a blocker behind it that closes it),
// and a click on an option chooses it. The list is made of objects under the
// dropdown named "Dropdown List" and "Item <i>: <text>"; the blocker,
// "Blocker", goes under the root canvas.
#include <memory>
#include <string>
#include <vector>

#include "host/handle.h"
#include "host/ui/selectable.h"
#include "host/ui/signal.h"
#include "host/ui/sprite.h"

namespace host::ui {

class Text;
class Image;

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  HOST_COMPONENT(Dropdown)
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };
  // "options": ["One", {"text": "Two", "image": "UI/UI:icon"}]; "captionText"
  // and "captionImage" are paths. The open list belongs to the original.
  HOST_PROPERTIES(Dropdown, Selectable::Properties(), Field("options", &Dropdown::options),
                  Field("value", &Dropdown::value_), Field("captionText", &Dropdown::caption_),
                  Field("captionImage", &Dropdown::captionImage_),
                  Field("itemHeight", &Dropdown::itemHeight))
  void OnShown() override;
  void OnHidden() override;

  std::vector<OptionData> options;
  float itemHeight = 40;

  int value() const { return value_; }
  // Clamped to the options; the change event follows when it changed.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  Signal<int> onValueChanged;

  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& list);
  void ClearOptions();
  // Puts the chosen option into the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_); }

  Text* captionText() const;
  void SetCaptionText(Text* t);
  Image* captionImage() const;

  void OnPointerClick(PointerEvent& e) override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  ObjectRef caption_;
  ObjectRef captionImage_;
  Handle<GameObject> list_;
  Handle<GameObject> blocker_;
};

// Options as texts or {"text", "image"} objects (others are skipped).
bool ReadProperty(const Json& props, const char* key, std::vector<Dropdown::OptionData>& out);

}  // namespace host::ui
