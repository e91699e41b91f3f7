/*
 * Computes world rotations and positions by walking the parent chain on every call; nothing is
 * cached, so a changed local value shows in the next result.
 */
#include "host/render/transform_3d.h"

namespace host {

Quaternion Transform3D::LocalRotation(const Transform& t) {
  return Quaternion::Euler(t.localEulerAngles());
}

void Transform3D::SetLocalRotation(Transform& t, Quaternion q) {
  t.SetLocalEulerAngles(q.EulerAngles());
}

Quaternion Transform3D::Rotation(const Transform& t) {
  Quaternion q = LocalRotation(t);
  // Each parent is multiplied on the left, so the local rotation acts first and the root's last.
  for (const Transform* p = t.parent(); p; p = p->parent()) q = LocalRotation(*p) * q;
  return q;
}

void Transform3D::SetRotation(Transform& t, Quaternion q) {
  const Transform* p = t.parent();
  // World is parent times local, so the parent's inverse on the left leaves the local part.
  SetLocalRotation(t, p ? Rotation(*p).Inverse() * q : q);
}

Vec3 Transform3D::Position(const Transform& t) {
  const Transform* p = t.parent();
  return p ? TransformPoint(*p, t.localPosition()) : t.localPosition();
}

Vec3 Transform3D::TransformPoint(const Transform& t, Vec3 local) {
  Vec3 s = t.localScale();
  // Scale comes before rotation, then the offset; the result is a point in the parent's space.
  Vec3 inParent =
      t.localPosition() + LocalRotation(t) * Vec3{local.x * s.x, local.y * s.y, local.z * s.z};
  const Transform* p = t.parent();
  return p ? TransformPoint(*p, inParent) : inParent;
}

Vec3 Transform3D::TransformDirection(const Transform& t, Vec3 direction) {
  return Rotation(t) * direction;
}

}  // namespace host
