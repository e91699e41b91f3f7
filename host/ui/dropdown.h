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
  Dropdown() = default;
  // The open list belongs to the original.
  Dropdown(const Dropdown& o)
      : Selectable(o),
        PointerClickHandler(o),
        options(o.options),
        itemHeight(o.itemHeight),
        value_(o.value_),
        caption_(o.caption_),
        captionImage_(o.captionImage_) {}
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };
  // plus "options": ["One", {"text": "Two", "image": "UI/UI:icon"}], "value",
  // "captionText", "captionImage" (paths), "itemHeight"
  void Load(const Json& props) override;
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

}  // namespace host::ui
