#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees, z then x then y; a y of 180 mirrors) and scale of an object,
// relative to its parent. World values are derived through the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    // Local values.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalPosition(const Vec2& p) { SetLocalPosition(Vec3(p, localPosition_.z)); }
    // Each angle in [0, 360).
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& e);
    Quat localRotation() const { return EulerToQuat(localEuler_); }
    void SetLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // World values.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    void SetPosition(const Vec2& p) { SetPosition(Vec3(p, 0.0f)); }
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
    Vec3 lossyScale() const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // The on-screen angle of the local x axis, in degrees, and whether the object is mirrored.
    float angle2D() const;
    bool mirrored2D() const;

    // Turns the object by Euler angles about its own axes.
    void Rotate(const Vec3& eulerDeg);
    // Turns the object so that its z axis is `forward` and its y axis follows `up`.
    void LookRotation(const Vec3& forward, const Vec3& up) { SetRotation(engine::LookRotation(forward, up)); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    // Child by name, or by path "a/b/c".
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform* p) const;

    // Counts every change of the local values; the physics sync uses it to spot code moves.
    uint32_t version() const { return version_; }

    // The local position and angles, and a way to show another pose for one draw without it
    // counting as a change (the renderer's interpolation between physics steps).
    struct Pose {
        Vec3 position;
        Vec3 euler;
    };
    Pose localPose() const { return {localPosition_, localEuler_}; }
    void ShowPose(const Pose& p) {
        localPosition_ = p.position;
        localEuler_ = p.euler;
    }

private:
    friend class GameObject;
    void Touch() { ++version_; }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Vec3 localEuler_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
};

}  // namespace engine
