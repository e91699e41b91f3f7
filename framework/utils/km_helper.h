#pragma once
// Abbreviates a count: 1500 is "1.5k", 2000000 is "2m".
#include <string>

class KMHelper {
 public:
  static std::string KM(int target);
};
