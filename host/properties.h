#pragma once
// Property lists: one declaration per component of the fields that templates
// and scene files give it. The list reads them when a template is built and
// copies them when the component's object is cloned; a clone starts every
// field left out of the list at its default. A component without a list is
// cloned by its copy constructor.
//
//   class Badge : public host::Component {
//    public:
//     HOST_COMPONENT(Badge)
//     static auto Properties() {
//       return host::PropertyList(
//           host::Field("count", &Badge::count),
//           host::Field("color", &Badge::color_, &Badge::SetColor),  // read through a setter
//           host::Enum("shape", &Badge::shape, {{"Round", Shape::Round}, {"Square",
//           Shape::Square}}), host::Kept(&Badge::icon_),  // copied to clones, never read
//           host::Read("size", &Badge::SetSize));  // read by a method, nothing copied
//     }
//     int count = 0;
//     Shape shape = Shape::Round;
//    private:
//     Color color_;
//     std::shared_ptr<Sprite> icon_;
//   };
//
// A part shared by several components (a set of references) declares a
// list of its own, static auto Properties(), and each lists it as
// host::Part(&Badge::part_): its keys sit beside the component's own.
//
// A derived component lists its base's properties first:
// host::PropertyList(Base::Properties(), host::Field(...)). A key that is
// present with a value of the wrong kind is logged and leaves the field as it
// was.
//
// A setter is handed a value of its own parameter's type, which may differ
// from the field's (a sprite field set from a reference text); a setter
// taking a Json gets the raw value, for values of several forms. Kept fields
// hold what no template gives but a clone must keep (a tint set by code, a
// loaded resource, what a Read method filled in). Other kinds of value read
// through a ReadProperty(props, key, out) overload declared beside their type
// (found by argument-dependent lookup).
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/math.h"

namespace host {

using Json = nlohmann::ordered_json;

// Each reads props[key] into out when it holds a value of that kind; false
// (out untouched) when the key is absent or its value is of another kind.
bool ReadProperty(const Json& props, const char* key, bool& out);
bool ReadProperty(const Json& props, const char* key, int& out);
bool ReadProperty(const Json& props, const char* key, float& out);
bool ReadProperty(const Json& props, const char* key, double& out);
bool ReadProperty(const Json& props, const char* key, std::string& out);
bool ReadProperty(const Json& props, const char* key, Vec2& out);
bool ReadProperty(const Json& props, const char* key, Vec3& out);
bool ReadProperty(const Json& props, const char* key, Color& out);
bool ReadProperty(const Json& props, const char* key, std::vector<std::string>& out);
// [x, y, width, height]
bool ReadProperty(const Json& props, const char* key, Rect& out);
// An array of exactly count numbers.
bool ReadNumbers(const Json& props, const char* key, float* out, std::size_t count);
// The value at key, or null when there is none.
const Json* FindProperty(const Json& props, const char* key);
// An enumeration given by one of names or by its number.
bool ReadEnumProperty(const Json& props, const char* key,
                      const std::vector<std::pair<const char*, int>>& names, int& out);

template <class C, class V>
struct FieldProperty {
  const char* key;
  V C::*member;
  void Load(C& c, const Json& j) const { ReadProperty(j, key, c.*member); }
  void Copy(C& to, const C& from) const { to.*member = from.*member; }
};

namespace detail {
template <class S>
struct SetterOf;
template <class C, class R, class A>
struct SetterOf<R (C::*)(A)> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
};

// Reads key into a value of the setter's type and hands it over; a value of
// the field's own type starts from the field (a short vector keeps the rest).
template <class C, class Setter, class V>
void ReadThroughSetter(C& c, const Json& j, const char* key, Setter setter, const V* current) {
  using Arg = typename SetterOf<Setter>::Arg;
  if constexpr (std::is_same_v<Arg, Json>) {
    if (const Json* v = FindProperty(j, key)) (c.*setter)(*v);
  } else {
    Arg value{};
    if constexpr (std::is_same_v<Arg, V>)
      if (current) value = *current;
    if (ReadProperty(j, key, value)) (c.*setter)(std::move(value));
  }
}
}  // namespace detail

template <class C, class V, class Setter>
struct SetterProperty {
  const char* key;
  V C::*member;
  Setter setter;
  void Load(C& c, const Json& j) const {
    detail::ReadThroughSetter(c, j, key, setter, &(c.*member));
  }
  void Copy(C& to, const C& from) const { to.*member = from.*member; }
};

// Read by a method only; clones get what it sets through Kept fields.
template <class C, class Setter>
struct MethodProperty {
  const char* key;
  Setter setter;
  void Load(C& c, const Json& j) const {
    detail::ReadThroughSetter(c, j, key, setter, static_cast<const int*>(nullptr));
  }
  void Copy(C&, const C&) const {}
};

template <class C, class E>
struct EnumProperty {
  const char* key;
  E C::*member;
  std::vector<std::pair<const char*, int>> names;
  void Load(C& c, const Json& j) const {
    int value = static_cast<int>(c.*member);
    if (ReadEnumProperty(j, key, names, value)) c.*member = static_cast<E>(value);
  }
  void Copy(C& to, const C& from) const { to.*member = from.*member; }
};

template <class C, class V>
struct KeptProperty {
  V C::*member;
  void Load(C&, const Json&) const {}
  void Copy(C& to, const C& from) const { to.*member = from.*member; }
};

template <class C, class V>
FieldProperty<C, V> Field(const char* key, V C::*member) {
  return {key, member};
}
template <class C, class V, class Setter>
SetterProperty<C, V, Setter> Field(const char* key, V C::*member, Setter setter) {
  return {key, member, setter};
}
template <class C, class E>
EnumProperty<C, E> Enum(const char* key, E C::*member,
                        std::initializer_list<std::pair<const char*, E>> names) {
  EnumProperty<C, E> p{key, member, {}};
  for (auto& [name, value] : names) p.names.emplace_back(name, static_cast<int>(value));
  return p;
}
template <class C, class V>
KeptProperty<C, V> Kept(V C::*member) {
  return {member};
}
template <class Setter, class C = typename detail::SetterOf<Setter>::Class>
MethodProperty<C, Setter> Read(const char* key, Setter setter) {
  return {key, setter};
}

namespace detail {
template <class T>
auto AsTuple(T&& item) {
  if constexpr (requires { std::tuple_size<std::decay_t<T>>::value; })
    return std::forward<T>(item);
  else
    return std::make_tuple(std::forward<T>(item));
}
}  // namespace detail

// Properties and whole lists (a base's) in order.
template <class... Items>
auto PropertyList(Items&&... items) {
  return std::tuple_cat(detail::AsTuple(std::forward<Items>(items))...);
}

template <class T>
concept HasPropertyList = requires {
  T::Properties();
};

namespace detail {
// T's list, made once.
template <class T>
const auto& ListOf() {
  static const auto list = T::Properties();
  return list;
}
}  // namespace detail

// The list applied to an object of T (or of a class derived from it).
template <class T, class List>
void LoadProperties(T& c, const Json& j, const List& list) {
  std::apply([&](const auto&... p) { (p.Load(c, j), ...); }, list);
}
template <class T, class List>
void CopyProperties(T& to, const T& from, const List& list) {
  std::apply([&](const auto&... p) { (p.Copy(to, from), ...); }, list);
}

// A member holding properties of its own (P::Properties(), keys at the
// component's level): read and copied by P's list.
template <class C, class P>
struct PartProperty {
  P C::*member;
  void Load(C& c, const Json& j) const { LoadProperties(c.*member, j, detail::ListOf<P>()); }
  void Copy(C& to, const C& from) const {
    CopyProperties(to.*member, from.*member, detail::ListOf<P>());
  }
};
template <class C, class P>
requires HasPropertyList<P> PartProperty<C, P> Part(P C::*member) {
  return {member};
}

}  // namespace host
