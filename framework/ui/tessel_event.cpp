/*
 * Each handler drops other buttons' events and passes the rest to its signals, while mIsMoved
 * carries from press to release whether a drag began.
 */
#include "framework/ui/tessel_event.h"

namespace {
bool Left(const host::ui::PointerEvent& e) {
  return e.button == host::ui::PointerButton::Left;
}
}  // namespace

void TesselEvent::OnPointerDown(PointerEventData& e) {
  if (!Left(e)) return;
  mIsMoved = false;
  onPointerDown.Invoke(e);
  onPointerDownWithSender.Invoke(e, this);
}

void TesselEvent::OnBeginDrag(PointerEventData& e) {
  if (!Left(e)) return;
  mIsMoved = true;
  onBeginDrag.Invoke(e);
}

void TesselEvent::OnDrag(PointerEventData& e) {
  if (!Left(e)) return;
  onDrag.Invoke(e);
}

void TesselEvent::OnEndDrag(PointerEventData& e) {
  if (!Left(e)) return;
  onEndDrag.Invoke(e);
}

void TesselEvent::OnPointerUp(PointerEventData& e) {
  if (!Left(e)) return;
  onPointerUp.Invoke(e);
  // Tested after onPointerUp has run, so a subscriber that changes mIsMoved there still decides
  // the click.
  if (!mIsMoved) onClick.Invoke(e);
}
