/*
 * Fills the format's fields from a JSON object, one optional key at a time, over the defaults the
 * class gives them. The first value of a wrong type throws out of the constructor, so no
 * half-filled object results.
 */
#include "crosspromo/more_game_ad_format_info.h"

#include <nlohmann/json.hpp>

#include "crosspromo/ad_reader.h"

MoreGameAdFormatInfo::MoreGameAdFormatInfo(const host::Json& info) {
  using namespace ad_reader;
  if (!info.is_object()) throw AdFormatError("\"adFormatInfo\" is not an object");
  if (auto v = StrictInt(info, "creativeType")) {
    // Any number is kept: only mintegral picks a form of its own.
    creativeType = static_cast<CreativeType>(*v);
  }
  // The test is for presence, not for the number: an explicit 0 is stored like other values.
  if (auto v = StrictInt(info, "duration")) duration = *v;
  if (auto v = StrictInt(info, "closableDelay")) closableDelay = *v;
  if (auto v = StrictInt(info, "rewardDelay")) rewardDelay = *v;
  if (auto v = StrictInt(info, "cardDelay")) cardDelay = *v;
  if (auto v = StrictInt(info, "autoCloseDelay")) autoCloseDelay = *v;
  // The texts are assigned outright, so an absent key gives nullopt, which stays distinct from an
  // empty text.
  skipTips = StrictText(info, "skipTips");
  completeTips = StrictText(info, "completeTips");
  closeTips = StrictText(info, "closeTips");
  jumpTips = StrictText(info, "jumpTips");
  adTitle = StrictText(info, "adTitle");
  if (auto v = StrictText(info, "aspectRatio")) {
    // ParseEnum returns the place in this list, and the cast below takes it as the enumerator's
    // value, so the list must keep the enumeration's order: "fitoutside" gives 4, which is
    // FitOutside.
    const int mode = ParseEnum(
        *v, {"NoScaling", "FitVertically", "FitHorizontally", "FitInside", "FitOutside", "Stretch"},
        "aspectRatio");
    aspectRatio = static_cast<host::video::VideoAspectRatio>(mode);
  }
}
