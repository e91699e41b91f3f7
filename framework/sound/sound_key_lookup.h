#pragma once
// How SampleSound2D turns a sound key into what to play, installed once at
// start-up (SampleSound2D::SetKeyLookup; the game installs a
// Sound2DKey2AudioProxy over its sound table).
#include <string>

class SoundKeyLookup {
 public:
  virtual ~SoundKeyLookup() = default;
  // True when the key resolved; the results come back through the out
  // parameters.
  virtual bool Key2Audio(const std::string& key, std::string& clipResName, bool& isLoop,
                         float& delay, float& volume) = 0;
  // The clip alone.
  virtual bool Key2AudioNoParam(const std::string& key, std::string& clipResName) = 0;
};
