#pragma once
// A one-button dialog that shows a long text in a vertical scroll view,
// placed on the root canvas over the current screen. Every Create opens a
// new dialog; its confirm button closes it. The template
// "UI/Prefabs/MessageBox" holds the nodes "bg", "frame", "confirm",
// "ScrollView", "Viewport", "Content" and "Text" (inside "Content").
//
// When it wakes, every active text below it whose object name begins with
// "@" gets the text of that text-table row, and the confirm button's clicks
// are bound to OnClickConfirm. The text table and the press button belong to
// the game above the framework, which hands both over once at start-up
// (SetServices).
#include <memory>
#include <string>

#include "framework/ui/child_accessor.h"
#include "framework/ui/message_box_services.h"
#include "host/component.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/mask.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/text.h"

class MessageBox : public host::Component {
 public:
  HOST_COMPONENT(MessageBox)

  static constexpr const char* kTemplate = "UI/Prefabs/MessageBox";

  // Null leaves every text unlocalized and the confirm button unbound (logged).
  // Installed into the running engine (host/seam.h; a new engine starts without one).
  static void SetServices(std::shared_ptr<MessageBoxServices> services);
  static MessageBoxServices* GetServices();

  // Opens a dialog showing description. Without a root canvas or the
  // template, logs and opens nothing.
  static void Create(const std::string& description);

  // Sets the text; the content's height becomes the text's preferred height
  // plus 100, its width stays.
  void SetContent(const std::string& description);
  void OnClickConfirm();

  void OnWake() override;

  // Localizes the active "@" texts below root through the services.
  static void LocalizeActiveTexts(host::GameObject* root);

  CHILD_ROOT(MessageBox)
  CHILD_NODE(bg)
  CHILD_COMPONENT(bg, Image, host::ui::Image)
  CHILD_NODE(frame)
  CHILD_COMPONENT(frame, Image, host::ui::Image)
  CHILD_NODE(confirm)
  CHILD_COMPONENT(confirm, Image, host::ui::Image)
  CHILD_COMPONENT(confirm, CanvasGroup, host::ui::CanvasGroup)
  CHILD_NODE(ScrollView)
  CHILD_COMPONENT(ScrollView, ScrollRect, host::ui::ScrollRect)
  CHILD_COMPONENT(ScrollView, Image, host::ui::Image)
  CHILD_NODE(Viewport)
  CHILD_COMPONENT(Viewport, Mask, host::ui::Mask)
  CHILD_COMPONENT(Viewport, Image, host::ui::Image)
  CHILD_NODE(Content)
  CHILD_RECT_TRANSFORM(Content)
  CHILD_NODE(Text)
  CHILD_COMPONENT(Text, Text, host::ui::Text)
};
