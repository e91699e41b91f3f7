#pragma once
// Relays the left button's pointer events of its object to subscribers; a
// release with no drag begun since the press is also a click. Other buttons
// are ignored.
#include "host/component.h"
#include "host/ui/pointer_event.h"
#include "host/ui/signal.h"

class TesselEvent : public host::Component,
                    public host::ui::PointerDownHandler,
                    public host::ui::PointerUpHandler,
                    public host::ui::BeginDragHandler,
                    public host::ui::DragHandler,
                    public host::ui::EndDragHandler {
 public:
  HOST_COMPONENT(TesselEvent)
  using PointerEventData = host::ui::PointerEvent;

  host::ui::Signal<PointerEventData&> onBeginDrag;
  host::ui::Signal<PointerEventData&> onDrag;
  host::ui::Signal<PointerEventData&> onEndDrag;
  host::ui::Signal<PointerEventData&> onClick;
  host::ui::Signal<PointerEventData&> onPointerDown;
  host::ui::Signal<PointerEventData&> onPointerUp;
  host::ui::Signal<PointerEventData&, TesselEvent*> onPointerDownWithSender;
  bool mIsMoved = false;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
};
