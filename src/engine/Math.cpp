/*
 * Angle and rotation helpers, in degrees outside and radians inside. EulerToQuat and QuatToEuler
 * share the order R = Ry * Rx * Rz, so changing it in one means changing it in the other.
 */
#include "engine/Math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

float NormalizeAngle(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative such as -1e-8 plus 360 rounds to exactly 360, which must become 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

int32_t TruncToInt32(double v) {
    if (std::isnan(v)) return 0;
    // The range is tested before the cast because converting an out-of-range double is undefined;
    // 3e9 gives 2147483647, and -2.9 gives -2.
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

Quat EulerToQuat(const Vec3& e) {
    const Quat qx = glm::angleAxis(e.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(e.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(e.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. R = Ry * Rx * Rz.
    const float r12 = m[2][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sx = glm::clamp(-r12, -1.0f, 1.0f);
    float x, y, z;
    if (std::fabs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the y rotation into z.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Here y and z turn about the same axis, so z is fixed at 0 and y carries the whole turn,
        // read from the first column (cos y, 0, -sin y).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {NormalizeAngle(x * kRad2Deg), NormalizeAngle(y * kRad2Deg), NormalizeAngle(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = glm::length(forward) > 0 ? glm::normalize(forward) : Vec3(0, 0, 1);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // up parallel to forward: any perpendicular will do.
        r = glm::cross(Vec3(1, 0, 0), f);
        if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 1, 0), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::quat_cast(m);
}

}  // namespace engine
