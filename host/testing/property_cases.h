#pragma once
// Checks that a component type reads every property its templates give and
// that a clone of a loaded template keeps them: a table of cases, each a
// component type, template properties that differ from the defaults, and a
// printout of the fields as the component's accessors show them.
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

#include "host/component.h"
#include "host/game_object.h"
#include "host/math.h"

namespace host::testing {

struct PropertyCase {
  const char* type;
  // Each key is tried alone (on top of base) and then all at once.
  const char* properties;
  // Properties every variant starts from ({} for none), and the children of
  // the object (a JSON list) that references lead to.
  const char* base = "{}";
  const char* children = "[]";
  // The fields of the component of that type on the object, as text.
  std::function<std::string(const Component&)> print;
  // Sets fields only code sets (kept by clones) on the loaded original.
  std::function<void(Component&)> prepare = nullptr;
};

// Each key of the case's properties, loaded alone into a template that is
// then placed in the scene (as a clone, as templates are), changes the
// printout; and with all of them, a clone of the placed object prints the
// same as it. Failures name the case and the key.
void ExpectPropertiesReadAndCloned(const PropertyCase& c);

// The relative path from a component's object to another object ("-" for
// none, "outside" for one of another tree): references into a clone must
// lead into the clone.
std::string PathFrom(const Component& owner, const GameObject* target);

// Values joined by "|" for a printout.
class Printout {
 public:
  template <class... T>
  explicit Printout(const T&... values) {
    (Put(values), ...);
  }
  operator std::string() const { return out_.str(); }

 private:
  template <class T>
  void Put(const T& v) {
    if constexpr (std::is_enum_v<T>)
      out_ << static_cast<long long>(v);
    else if constexpr (std::is_same_v<T, Vec2>)
      out_ << v.x << "," << v.y;
    else if constexpr (std::is_same_v<T, Vec3>)
      out_ << v.x << "," << v.y << "," << v.z;
    else if constexpr (std::is_same_v<T, Color>)
      out_ << v.r << "," << v.g << "," << v.b << "," << v.a;
    else if constexpr (std::is_same_v<T, Rect>)
      out_ << v.x << "," << v.y << "," << v.width << "," << v.height;
    else
      out_ << v;
    out_ << "|";
  }
  std::ostringstream out_;
};

}  // namespace host::testing
