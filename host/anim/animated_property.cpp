/*
 * Keeps a table from property names to pairs of functions that read and write one property of a
 * GameObject. The table is filled with the built-in entries on first use; Register adds or
 * replaces entries and Find hands out pointers into it. Getters for alpha and sprite return
 * nothing when no component of the object can supply the value, and the built-in setters ignore a
 * value of the wrong kind. Blend stands apart from the table and works on values alone.
 */
#include "host/anim/animated_property.h"

#include <map>
#include <type_traits>

#include "host/game_object.h"
#include "host/transform_properties.h"
#include "host/ui/canvas_group.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"

namespace host::anim {
namespace {

template <class T>
const T* As(const AnimValue& v) {
  // Gives null when v holds another kind, which lets the setters skip a mismatched value where
  // std::get would throw.
  return std::get_if<T>(&v);
}

template <class T>
PropertyAccessor TransformAccessor(const TransformProperty<T>& property) {
  // The lambdas capture copies of these two members, so they keep no reference to property.
  auto get = property.get;
  auto set = property.set;
  PropertyAccessor accessor{[get](GameObject& o) -> std::optional<AnimValue> {
                              return std::optional<AnimValue>(std::in_place, get(o.transform()));
                            },
                            [set](GameObject& o, const AnimValue& v) {
                              if (auto* x = As<T>(v)) set(o.transform(), *x);
                            }};
  // Only the direct setter that matches T is filled and the other stays null. The test has to be
  // made at compile time, since a Vec3 setter does not convert to the Vec2 pointer type.
  if constexpr (std::is_same_v<T, Vec2>) accessor.setVec2 = set;
  if constexpr (std::is_same_v<T, Vec3>) accessor.setVec3 = set;
  return accessor;
}

template <class Target>
Target* FirstOf(GameObject& o) {
  // Components are tried in the object's own order, so with two that implement Target the earlier
  // one is used.
  for (auto& c : o.components())
    if (auto* t = ComponentCast<Target>(c.get())) return t;
  return nullptr;
}

// The reference an image's sprite was loaded by ("UI/UI:icon", "Textures/Bg").
std::string SpriteReference(const ui::Image& image) {
  const auto& sprite = image.sprite();
  if (!sprite) return {};
  // The sprite's own path comes first; the texture's path stands in when that is empty. An image
  // without a sprite gives an empty reference.
  if (!sprite->path.empty()) return sprite->path;
  return sprite->texture ? sprite->texture->path : std::string();
}

std::map<std::string, PropertyAccessor> BuiltIns() {
  std::map<std::string, PropertyAccessor> m;
  m["active"] = {[](GameObject& o) -> std::optional<AnimValue> {
                   return std::optional<AnimValue>(std::in_place, o.activeSelf());
                 },
                 [](GameObject& o, const AnimValue& v) {
                   // SetActive is called only on a real change, so a clip that holds the same flag
                   // over many frames does not repeat the call.
                   if (auto* b = As<bool>(v); b && o.activeSelf() != *b) o.SetActive(*b);
                 }};
  namespace tp = transform_properties;
  m[tp::kLocalPosition.name] = TransformAccessor(tp::kLocalPosition);
  m[tp::kAnchoredPosition.name] = TransformAccessor(tp::kAnchoredPosition);
  m[tp::kSizeDelta.name] = TransformAccessor(tp::kSizeDelta);
  m[tp::kLocalScale.name] = TransformAccessor(tp::kLocalScale);
  m[tp::kLocalEulerAngles.name] = TransformAccessor(tp::kLocalEulerAngles);
  // Getter and setter must test the targets in the same order, or a value read from one would be
  // written to another. On an object with both a canvas group and an image, both go to the group
  // and the image's own alpha stays untouched.
  m["alpha"] = {[](GameObject& o) -> std::optional<AnimValue> {
                  if (auto* a = FirstOf<AlphaTarget>(o))
                    return std::optional<AnimValue>(std::in_place, a->animAlpha());
                  if (auto* g = o.GetComponent<ui::CanvasGroup>())
                    return std::optional<AnimValue>(std::in_place, g->alpha());
                  if (auto* g = o.GetComponent<ui::Graphic>())
                    return std::optional<AnimValue>(std::in_place, g->alpha());
                  return std::nullopt;
                },
                [](GameObject& o, const AnimValue& v) {
                  auto* f = As<float>(v);
                  if (!f) return;
                  if (auto* a = FirstOf<AlphaTarget>(o))
                    a->SetAnimAlpha(*f);
                  else if (auto* g = o.GetComponent<ui::CanvasGroup>())
                    g->SetAlpha(*f);
                  else if (auto* g = o.GetComponent<ui::Graphic>())
                    g->SetAlpha(*f);
                }};
  m["sprite"] = {[](GameObject& o) -> std::optional<AnimValue> {
                   if (auto* s = FirstOf<SpriteTarget>(o))
                     return std::optional<AnimValue>(std::in_place, s->animSprite());
                   if (auto* image = o.GetComponent<ui::Image>())
                     return std::optional<AnimValue>(std::in_place, SpriteReference(*image));
                   return std::nullopt;
                 },
                 [](GameObject& o, const AnimValue& v) {
                   auto* name = As<std::string>(v);
                   if (!name) return;
                   if (auto* s = FirstOf<SpriteTarget>(o)) {
                     s->SetAnimSprite(*name);
                   } else if (auto* image = o.GetComponent<ui::Image>()) {
                     // An image that already shows the named sprite is left alone, so a held key
                     // does not set it again on every call.
                     if (SpriteReference(*image) != *name) image->SetSprite(*name);
                   }
                 }};
  return m;
}

std::map<std::string, PropertyAccessor>& Registry() {
  // Being local to the function, the table is built at the first call, so Register also works
  // during another file's static initialization.
  static std::map<std::string, PropertyAccessor> registry = BuiltIns();
  return registry;
}

}  // namespace

AnimValue Blend(const AnimValue& a, const AnimValue& b, float t) {
  // Beyond this check both values hold the same kind, so the std::get calls below cannot throw.
  // Only flags and texts reach the last line.
  if (a.index() != b.index()) return b;
  if (auto* x = As<float>(a)) return Lerp(*x, std::get<float>(b), t);
  if (auto* x = As<Vec2>(a)) return Lerp(*x, std::get<Vec2>(b), t);
  if (auto* x = As<Vec3>(a)) return Lerp(*x, std::get<Vec3>(b), t);
  return t >= 0.5f ? b : a;
}

void AnimatedProperties::Register(const std::string& name, PropertyAccessor accessor) {
  // Replacing a name assigns into the existing entry, so a pointer that Find gave out earlier sees
  // the new accessor.
  Registry()[name] = std::move(accessor);
}

const PropertyAccessor* AnimatedProperties::Find(const std::string& name) {
  auto& r = Registry();
  auto it = r.find(name);
  // std::map does not move its entries when others are added, and nothing here erases one; a
  // container that relocates its elements would break the pointers callers keep.
  return it == r.end() ? nullptr : &it->second;
}

}  // namespace host::anim
