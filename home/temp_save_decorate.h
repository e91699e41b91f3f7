#pragma once
// A room special point waiting for the end of the story: the slot (an
// EnumDecorateType name) and the template path that StoryEnd saves for it.
#include <string>

class TempSaveDecorate {
 public:
  std::string roomDecorateType;
  std::string templatePath;
};
