#pragma once
// The properties that animation clips key, by name. Built in:
//   "active"            bool   the object's own active flag
//   "position"          Vec3   local position
//   "anchoredPosition"  Vec2   anchored position of a rectangle transform
//   "sizeDelta"         Vec2   size of a rectangle transform
//   "scale"             Vec3   local scale
//   "rotation"          Vec3   local Euler angles in degrees
//   "alpha"             float  the first AlphaTarget component of the object, else
//                              its canvas group, else its graphic (image, text)
//   "sprite"            text   the first SpriteTarget component, else the image's
//                              sprite by reference ("UI/Atlas:icon", "Textures/Bg")
// Other components take part by implementing AlphaTarget or SpriteTarget, or
// by registering an accessor under a name of their own (which may also
// replace a built-in one).
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "host/math.h"

namespace host {
class GameObject;
class Transform;
}  // namespace host

namespace host::anim {

using AnimValue = std::variant<bool, float, Vec2, Vec3, std::string>;

// The two values at a fraction t between them: numbers and vectors blend,
// flags and texts switch to b at t >= 0.5. Values of different kinds give b.
AnimValue Blend(const AnimValue& a, const AnimValue& b, float t);

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float animAlpha() const = 0;
  virtual void SetAnimAlpha(float alpha) = 0;
};

class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual std::string animSprite() const = 0;
  virtual void SetAnimSprite(const std::string& spriteName) = 0;
};

struct PropertyAccessor {
  // Nothing when the object has no such property.
  std::function<std::optional<AnimValue>(GameObject&)> get;
  std::function<void(GameObject&, const AnimValue&)> set;
  // For a property of the object's transform: set as a plain function of the
  // value itself, which an animator calls without the value's wrapper.
  void (*setVec2)(Transform&, Vec2) = nullptr;
  void (*setVec3)(Transform&, Vec3) = nullptr;
};

class AnimatedProperties {
 public:
  static void Register(const std::string& name, PropertyAccessor accessor);
  // Null for an unknown name. The pointer stays valid for the run.
  static const PropertyAccessor* Find(const std::string& name);
};

}  // namespace host::anim
