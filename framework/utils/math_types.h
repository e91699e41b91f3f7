#pragma once
// Small value types the utilities work on. They stand in for the host's own
// math types until those exist; when they do, this file becomes a set of
// aliases (the utilities only use the fields x, y, z and r, g, b, a, and
// brace construction in that order).

namespace host {

struct Vec2 {
  float x = 0;
  float y = 0;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

}  // namespace host
