#pragma once
// The transform of a scene object: local position, rotation (Euler degrees)
// and scale, the world position through the parent chain, and the optional
// rectangle transform of the 2D interface (anchors, pivot, anchored position,
// size). On a rectangle object the local x and y follow from the rectangle
// fields and the parent's rectangle, the way interface layout expects.
#include <array>
#include <string_view>

#include "host/math.h"

namespace host {

class GameObject;

// A 2D affine map with a separate z: x' = a*x + b*y + tx, y' = c*x + d*y + ty,
// z' = sz*z + tz.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
  Vec3 Apply(Vec3 p) const {
    return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz};
  }
  // Inline: every placed interface item multiplies one.
  Affine operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.tx = a * o.tx + b * o.ty + tx;
    r.ty = c * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
  }
  Affine Inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  // Local values.
  Vec3 localPosition() const { return isRect_ ? RectLocalPosition() : position_; }
  void SetLocalPosition(Vec3 p) {
    if (isRect_)
      SetRectLocalPosition(p);
    else
      Set(position_, p);
  }
  Vec3 localEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vec3 e) { Set(euler_, e); }
  Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 s) { Set(scale_, s); }

  // World values.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;
  float worldRotationZ() const;
  Affine LocalMatrix() const;
  Affine WorldMatrix() const { return World(); }
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

  // Hierarchy, forwarded to the object.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Rectangle transform.
  bool isRect() const { return isRect_; }
  void MakeRect() { Set(isRect_, true); }
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchored_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
  void SetPivot(Vec2 v) { Set(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { Set(anchored_, v); }
  void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }
  Vec2 offsetMin() const { return anchored_ - Vec2::Scale(sizeDelta_, pivot_); }
  Vec2 offsetMax() const { return anchored_ + Vec2::Scale(sizeDelta_, Vec2(1, 1) - pivot_); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // The rectangle in the object's own local space, lower-left at -pivot*size.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Sets the size along both axes, keeping the anchors.
  void SetSize(Vec2 size);
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec3, 4> GetWorldCorners() const;

 private:
  friend class GameObject;
  Rect ParentRect() const;
  Vec3 RectLocalPosition() const;
  void SetRectLocalPosition(Vec3 p);
  // The world matrix, made again first if it went stale.
  const Affine& World() const;
  void CopyFrom(const Transform& o);
  // Every change is reported to the object's tree as a move
  // (GameObject::MarkTreeMoved) and makes the world matrices of this
  // transform and those below it stale.
  void Changed();
  // The world matrix is kept until it goes stale. A stale transform's whole
  // subtree is stale, so marking stops where it meets a stale one.
  void MarkWorldStale();
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  GameObject* owner_;
  Vec3 position_{};  // on rectangle objects only z is used
  Vec3 euler_{};
  Vec3 scale_ = Vec3::One();
  bool isRect_ = false;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchored_{};
  Vec2 sizeDelta_{100, 100};
  mutable Affine world_;
  mutable bool worldStale_ = true;
  // Some child may hold a world matrix made from this one's: only then does
  // marking this one stale go down to the children.
  mutable bool childMayBeFresh_ = false;
};

}  // namespace host
