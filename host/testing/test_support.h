#pragma once
// Shared fixtures for the host's tests.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/component.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/math.h"

// Compares the three coordinates of two host::Vec3 within eps, naming the one that differs.
#define EXPECT_VEC3_NEAR(expected, actual, eps)  \
  do {                                           \
    ::host::Vec3 e_ = (expected), a_ = (actual); \
    EXPECT_NEAR(e_.x, a_.x, eps) << "x";         \
    EXPECT_NEAR(e_.y, a_.y, eps) << "y";         \
    EXPECT_NEAR(e_.z, a_.z, eps) << "z";         \
  } while (0)

namespace host::testing {

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points the assets folder at a temporary folder of files the test writes,
// and back when it goes.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  const std::filesystem::path& path() const { return dir_.path(); }
  // Writes text to <assets>/<relative>, making folders as needed.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

// Unsets the named environment variables and puts them back as they were
// when it goes; the test sets them as it needs meanwhile.
class ClearedEnvironment {
 public:
  explicit ClearedEnvironment(std::initializer_list<const char*> names);
  ~ClearedEnvironment();
  ClearedEnvironment(const ClearedEnvironment&) = delete;
  ClearedEnvironment& operator=(const ClearedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Records its lifecycle calls as "<tag>:<call>" into a shared journal.
class Recorder : public Component {
 public:
  HOST_COMPONENT(Recorder)
  Recorder() = default;
  explicit Recorder(std::vector<std::string>* journal, std::string tag = "r")
      : journal_(journal), tag_(std::move(tag)) {}

  void OnWake() override { Note("wake"); }
  void OnShown() override { Note("shown"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override {
    ++frames;
    if (logFrames) Note("frame");
  }
  void OnLateFrame() override {
    if (logFrames) Note("late");
  }
  void OnHidden() override { Note("hidden"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnFocusChanged(bool f) override { Note(f ? "focus" : "blur"); }
  void OnQuit() override { Note("quit"); }

  int frames = 0;
  bool logFrames = false;

 private:
  void Note(const char* what) {
    if (journal_) journal_->push_back(tag_ + ":" + what);
  }
  std::vector<std::string>* journal_ = nullptr;
  std::string tag_ = "r";
};

}  // namespace host::testing
