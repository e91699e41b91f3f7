#pragma once
// A counter of box keys in the preference store, never above three.
class KeyHelper {
 public:
  static constexpr const char* kCountKey = "BoxKeyCount";
  static constexpr int kMaxCount = 3;

  static int GetCount();
  // Stores min(count, 3) and saves the store at once.
  static void SetCount(int count);
  static void AddCount();
};
