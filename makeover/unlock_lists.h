#pragma once
// Whether a choice item still has to be unlocked: it has a price (crystals
// or videos above 0) and its key is missing from the unlocked list of the
// current character (clothes and make-up) or of the current room
// (decorations). A character or room with no save record has unlocked
// nothing.
#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"

namespace unlock_lists {

bool IsLocked(const DressUpTemplate& row);
bool IsLocked(const DecorateTemplate& row);

}  // namespace unlock_lists
