/*
 * Insets the rectangle by the safe-area fractions of its own size, which is measured once, before
 * either offset changes.
 */
#include "framework/screen_adapter.h"

#include "framework/nubo_utils.h"
#include "host/game_object.h"

void ScreenAdapter::OnWake() {
  auto& t = transform();
  auto size = t.rect().size();
  // Replaces whatever offsets the template had.
  t.SetOffsetMax({-(size.x * NuboUtils::safeAreaRight()), -(size.y * NuboUtils::safeAreaTop())});
  t.SetOffsetMin({size.x * NuboUtils::safeAreaLeft(), size.y * NuboUtils::safeAreaBottom()});
}
