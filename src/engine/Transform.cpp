/*
 * Stores an object's pose relative to its parent and derives world values by walking up the parent
 * chain on each call, with nothing cached. World setters convert into the parent's space and store
 * local values. Each setter ends in Touch, so the version counter reveals the change. SetParent
 * keeps both ends of the parent-child link in step.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}

// Stored angles may lie outside one turn and are wrapped only when read, so a stored -90 reads as
// 270.
Vec3 Transform::localEulerAngles() const {
    return {NormalizeAngle(localEuler_.x), NormalizeAngle(localEuler_.y), NormalizeAngle(localEuler_.z)};
}

void Transform::SetLocalEulerAngles(const Vec3& e) {
    localEuler_ = e;
    Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
    localEuler_ = QuatToEuler(q);
    Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Mat4 Transform::localToWorld() const {
    // Applied right to left: scale, then rotation, then translation, then the parent's matrix.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation()) *
             glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::rotation() const {
    const Quat local = localRotation();
    return parent_ ? parent_->rotation() * local : local;
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    const Quat local = parent_ ? glm::inverse(parent_->rotation()) * q : q;
    localEuler_ = QuatToEuler(local);
    Touch();
}

Vec3 Transform::lossyScale() const {
    // Scales multiply per axis and ignore rotation, so the result is approximate under a rotated,
    // unevenly scaled parent.
    const Vec3 s = localScale_;
    return parent_ ? parent_->lossyScale() * s : s;
}

Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }

float Transform::angle2D() const {
    const Mat4 m = localToWorld();
    // m[0] is the local x axis in world space; (0, 1) gives 90 degrees.
    return std::atan2(m[0][1], m[0][0]) * kRad2Deg;
}

bool Transform::mirrored2D() const {
    const Mat4 m = localToWorld();
    // The determinant of the x and y axes is negative when one is flipped; flipping both is a half
    // turn and stays positive.
    return m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0.0f;
}

void Transform::Rotate(const Vec3& e) {
    if (e.x == 0 && e.y == 0) {
        // A turn about the own z axis composes exactly with the stored angles.
        localEuler_.z = NormalizeAngle(localEuler_.z + e.z);
    } else {
        // Multiplying on the right turns about the object's own axes.
        localEuler_ = QuatToEuler(localRotation() * EulerToQuat(e));
    }
    Touch();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    Mat4 world(1.0f);
    // Taken before the links change, since localToWorld follows parent_.
    if (worldPositionStays) world = localToWorld();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        const Mat4 local = p ? glm::inverse(p->localToWorld()) * world : world;
        Vec3 c0(local[0]), c1(local[1]), c2(local[2]);
        Vec3 s(glm::length(c0), glm::length(c1), glm::length(c2));
        // A negative determinant means a reflection, which a quaternion can't hold, so x scale
        // carries it: scale (1, -1, 1) becomes (-1, 1, 1) with a half turn about z.
        if (glm::determinant(glm::mat3(local)) < 0) s.x = -s.x;
        // A zero-length axis is replaced by a unit axis to avoid dividing by zero.
        glm::mat3 r(s.x != 0 ? c0 / s.x : Vec3(1, 0, 0), s.y != 0 ? c1 / s.y : Vec3(0, 1, 0),
                    s.z != 0 ? c2 / s.z : Vec3(0, 0, 1));
        localPosition_ = Vec3(local[3]);
        localScale_ = s;
        localEuler_ = QuatToEuler(glm::quat_cast(r));
    }
    Touch();
    // The owner is told last, when links and pose are already final.
    owner_->OnParentChanged();
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        // Each pass takes one name and descends to the first child bearing it; "a/b" finds a, then
        // b inside it. There is no backtracking to a later namesake.
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

bool Transform::IsChildOf(const Transform* p) const {
    // The search starts at this object, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

}  // namespace engine
