#pragma once
// How many PopupPanels are on screen.
class PopPanelShowCount {
 public:
  static inline int count = 0;
  static void ResetCount() { count = 0; }
  static void AddCount() { ++count; }
  static void SubCount() { --count; }
  static bool NoShowPopPanel() { return count <= 0; }
};
