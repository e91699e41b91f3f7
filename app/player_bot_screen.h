#pragma once
// What a player sees of the running screen, for the player bot: the buttons
// that would take a tap now (active, interactable, and on top at their
// centre), each with the path of names from its root, and a short
// description of the screen for failure reports.
#include <string>
#include <vector>

namespace host {
class Engine;
class GameObject;
}  // namespace host

struct ScreenButton {
  host::GameObject* object = nullptr;
  std::string name;
  std::string path;                               // "Root/.../Name"
  bool Under(const std::string& ancestor) const;  // a path part of that name
};

// The buttons a tap reaches now, in the search order of the scenes (kept
// objects first, then each scene's roots, depth first).
std::vector<ScreenButton> TappableButtons(host::Engine& engine);
// The active scene, the buttons a tap reaches and the texts shown.
std::string DescribeScreen(host::Engine& engine);
// The path of names from the object's root down to it.
std::string PathOf(const host::GameObject* object);
