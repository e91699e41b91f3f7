#pragma once
// The currency of the coin events.
enum class EnumItemID {
  Drill = 1,  // crystals
  Money = 2,  // gold
};
