#pragma once
// A sound key resolver for tests: records the keys asked for with their
// parameters from the table, resolves none, so nothing plays.
#include <string>
#include <vector>

#include "framework/sound/sound_key_lookup.h"

namespace sound_testing {

class SoundKeyRecorder : public SoundKeyLookup {
 public:
  explicit SoundKeyRecorder(std::vector<std::string>& keys) : keys_(keys) {}
  bool Key2Audio(const std::string& key, std::string&, bool&, float&, float&) override {
    keys_.push_back(key);
    return false;
  }
  bool Key2AudioNoParam(const std::string&, std::string&) override { return false; }

 private:
  std::vector<std::string>& keys_;
};

}  // namespace sound_testing
