#pragma once
// The privacy agreement dialog: the agreement text (with links) in a scroll
// view and two buttons. Agreeing stores "MessageAgree_agreed" = 1 in the
// preference store, closes the dialog and runs the caller's continuation;
// disagreeing quits the app. Once agreed, Create runs the continuation at
// once and shows nothing. Not a popup: every Create makes a new dialog,
// which destroys itself when agreed.
//
// Template "UI/Prefabs/MessageAgree": nodes "bg", "frame", "ScrollView",
// "Viewport", "Content", "Text" (a HyperlinkText inside "Content"),
// "confirm" and "disagree" (CustomButtons).
#include <functional>
#include <string>

#include "core/ui/custom_button.h"
#include "framework/ui/child_accessor.h"
#include "framework/ui/rich_text_hyperlink.h"
#include "host/component.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/mask.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/signal.h"

class MessageAgree : public host::Component {
 public:
  HOST_COMPONENT(MessageAgree)

  static constexpr const char* kTemplate = "UI/Prefabs/MessageAgree";
  static constexpr const char* kAgreedKey = "MessageAgree_agreed";

  // Whether the stored "MessageAgree_agreed" is 1.
  static bool agreed();

  static void Create(const std::string& description, host::Transform* parent,
                     std::function<void()> agreeCallback);

  void OnWake() override;
  void OnClickConfirm();
  void OnClickDisagreeAndQuit();

  // The caller's continuation.
  host::ui::Signal<> onAgree;

  CHILD_ROOT(MessageAgree)
  CHILD_RECT_TRANSFORM(MessageAgree)
  CHILD_NODE(bg)
  CHILD_RECT_TRANSFORM(bg)
  CHILD_COMPONENT(bg, Image, host::ui::Image)
  CHILD_NODE(frame)
  CHILD_RECT_TRANSFORM(frame)
  CHILD_COMPONENT(frame, Image, host::ui::Image)
  CHILD_NODE(ScrollView)
  CHILD_RECT_TRANSFORM(ScrollView)
  CHILD_COMPONENT(ScrollView, ScrollRect, host::ui::ScrollRect)
  CHILD_COMPONENT(ScrollView, Image, host::ui::Image)
  CHILD_NODE(Viewport)
  CHILD_RECT_TRANSFORM(Viewport)
  CHILD_COMPONENT(Viewport, Mask, host::ui::Mask)
  CHILD_COMPONENT(Viewport, Image, host::ui::Image)
  CHILD_NODE(Content)
  CHILD_RECT_TRANSFORM(Content)
  CHILD_NODE(Text)
  CHILD_RECT_TRANSFORM(Text)
  CHILD_COMPONENT(Text, HyperlinkText, HyperlinkText)
  CHILD_NODE(confirm)
  CHILD_RECT_TRANSFORM(confirm)
  CHILD_COMPONENT(confirm, Image, host::ui::Image)
  CHILD_COMPONENT(confirm, CustomButton, CustomButton)
  CHILD_COMPONENT(confirm, CanvasGroup, host::ui::CanvasGroup)
  CHILD_NODE(disagree)
  CHILD_RECT_TRANSFORM(disagree)
  CHILD_COMPONENT(disagree, CustomButton, CustomButton)
  CHILD_COMPONENT(disagree, CanvasGroup, host::ui::CanvasGroup)

 private:
  static void set_agreed(bool value);
  void SetContent(const std::string& description);
};
