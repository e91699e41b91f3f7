/*
 * Works out where an object lies from its stored local fields and its chain of parents. On
 * rectangle objects local x and y are not stored but derived from the anchors, the pivot and the
 * parent's rectangle, so resizing a parent can move its children. World matrices are cached:
 * World() rebuilds a stale one from the parent's, and setters reach Changed(), which marks this
 * transform and the matrices built on it stale. Calls about the hierarchy go to the owning object.
 */
#include "host/transform.h"

#include <cmath>
#include <numbers>

#include "host/game_object.h"

namespace host {

Affine Affine::Inverse() const {
  Affine r;
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) det = 1e-12f;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // Uses the inverted entries set just above, so it has to follow them. With a = 2, d = 4, tx = 10
  // and no rotation, r.a is 0.5 and r.tx is -5.
  r.tx = -(r.a * tx + r.b * ty);
  r.ty = -(r.c * tx + r.d * ty);
  r.sz = std::fabs(sz) < 1e-12f ? 1e12f : 1 / sz;
  r.tz = -tz * r.sz;
  return r;
}

Transform* Transform::parent() const {
  auto* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Rect Transform::ParentRect() const {
  auto* p = parent();
  // Under no parent or a plain one the empty rectangle is used, so the anchors add nothing.
  if (p && p->isRect_) return p->rect();
  return {};
}

Vec3 Transform::RectLocalPosition() const {
  Rect pr = ParentRect();
  // Where the anchors differ, the pivot picks the point between them. With a parent 200 wide and
  // centred (min -100), both anchors at 1 and an anchored x of -10, local x is -100 + 200 - 10 =
  // 90.
  Vec2 anchorRef = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
  Vec2 p = pr.min() + Vec2::Scale(pr.size(), anchorRef) + anchored_;
  return {p.x, p.y, position_.z};
}

void Transform::SetRectLocalPosition(Vec3 p) {
  Vec3 now = localPosition();
  // With anchors and parent unchanged, shifting the anchored position shifts the local one
  // equally, so adding the difference is enough.
  Set(anchored_, anchored_ + Vec2(p.x - now.x, p.y - now.y));
  Set(position_.z, p.z);
}

Affine Transform::LocalMatrix() const {
  float cs = 1, sn = 0;  // exactly the cosine and sine of +0
  // Minus zero takes the long way, because its sine is -0 and not +0; the shortcut thus leaves the
  // result exactly the same.
  if (euler_.z != 0 || std::signbit(euler_.z)) {
    float rad = euler_.z * std::numbers::pi_v<float> / 180.0f;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  Vec3 p = localPosition();
  Affine m;
  // Scale applies before rotation: at 90 degrees with an x scale of 2, a is about 0 and c is 2.
  m.a = cs * scale_.x;
  m.b = -sn * scale_.y;
  m.c = sn * scale_.x;
  m.d = cs * scale_.y;
  m.tx = p.x;
  m.ty = p.y;
  m.sz = scale_.z;
  m.tz = p.z;
  return m;
}

const Affine& Transform::World() const {
  if (worldStale_) {
    auto* p = parent();
    if (p) {
      world_ = p->World() * LocalMatrix();
      // Needed even if the parent was already fresh: without it, a later change there would not
      // reach this cached matrix.
      p->childMayBeFresh_ = true;
    } else {
      world_ = LocalMatrix();
    }
    worldStale_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  auto* p = parent();
  Vec3 local = localPosition();
  // Goes through the parent's matrix alone, so this transform's own need not be built.
  return p ? p->World().Apply(local) : local;
}

void Transform::SetPosition(Vec3 world) {
  auto* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vec3 Transform::lossyScale() const {
  // A plain product up the chain that ignores rotation: 3 under a parent of 2 gives 6.
  Vec3 s = scale_;
  for (auto* p = parent(); p; p = p->parent()) {
    s.x *= p->scale_.x;
    s.y *= p->scale_.y;
    s.z *= p->scale_.z;
  }
  return s;
}

float Transform::worldRotationZ() const {
  float z = euler_.z;
  // Angles are summed without wrapping: 270 under 180 gives 450.
  for (auto* p = parent(); p; p = p->parent()) z += p->euler_.z;
  return z;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
  return static_cast<int>(owner_->childCount());
}

Transform* Transform::GetChild(int index) const {
  // Negative indexes are caught before the cast, which would turn -1 into a huge number.
  auto* c = index >= 0 ? owner_->child(static_cast<std::size_t>(index)) : nullptr;
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  auto* o = owner_->Find(path);
  return o ? &o->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  return owner_->siblingIndex();
}
void Transform::SetSiblingIndex(int index) {
  owner_->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
  owner_->SetAsFirstSibling();
}
void Transform::SetAsLastSibling() {
  owner_->SetAsLastSibling();
}

void Transform::SetOffsetMin(Vec2 v) {
  // Read before the size changes, since it is derived from it. With pivot 0.5, a maximum of 50 and
  // v = -70, the size becomes 120 and the anchored position -10, which keeps the maximum at 50.
  Vec2 max = offsetMax();
  Set(sizeDelta_, max - v);
  Set(anchored_, v + Vec2::Scale(sizeDelta_, pivot_));
}

void Transform::SetOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  Set(sizeDelta_, v - min);
  // Uses the new size; the old one would shift the lower-left corner that is meant to stay.
  Set(anchored_, min + Vec2::Scale(sizeDelta_, pivot_));
}

Rect Transform::rect() const {
  if (!isRect_) return {};
  // Anchored at one point, its size is its own: the parent's (a walk up to
  // the first ancestor with such anchors) is not needed.
  if (anchorMin_ == anchorMax_)
    return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
  Rect pr = ParentRect();
  // With a parent 400 wide, anchors at 0 and 1 and a size delta of -20, the width is 380.
  Vec2 size = sizeDelta_ + Vec2::Scale(pr.size(), anchorMax_ - anchorMin_);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void Transform::SetSize(Vec2 size) {
  Rect pr = ParentRect();
  // Solves the sum in rect() for the delta: 380 wanted under that stretched 400 stores -20.
  Set(sizeDelta_, size - Vec2::Scale(pr.size(), anchorMax_ - anchorMin_));
}

void Transform::Changed() {
  owner_->MarkTreeMoved();
  MarkWorldStale();
}

void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  if (!childMayBeFresh_) return;
  // After the walk below no child is fresh; the next child to rebuild its matrix sets this again.
  childMayBeFresh_ = false;
  for (const auto& child : owner_->children()) child->transform().MarkWorldStale();
}

std::array<Vec3, 4> Transform::GetWorldCorners() const {
  Rect r = rect();
  Affine m = WorldMatrix();
  return {m.Apply({r.x, r.y, 0}), m.Apply({r.x, r.y + r.height, 0}),
          m.Apply({r.x + r.width, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y, 0})};
}

void Transform::CopyFrom(const Transform& o) {
  owner_->MarkTreeChanged();  // not a move only: it may become a rectangle or stop being one
  MarkWorldStale();
  // Plain assignments bypass Set(), so the two marks above are what reports this change. The owner
  // stays as it is.
  position_ = o.position_;
  euler_ = o.euler_;
  scale_ = o.scale_;
  isRect_ = o.isRect_;
  anchorMin_ = o.anchorMin_;
  anchorMax_ = o.anchorMax_;
  pivot_ = o.pivot_;
  anchored_ = o.anchored_;
  sizeDelta_ = o.sizeDelta_;
}

}  // namespace host
