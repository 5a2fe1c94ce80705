#pragma once
#include <cstdint>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat EulerToQuat(const Vec3& eulerDeg);
// The inverse of EulerToQuat; each angle in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Rotation whose z axis is `forward` and whose y axis is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up);
// Angle in [0, 360).
float NormalizeAngle(float deg);
// Truncates towards zero into an int32, clamped to its range (NaN gives 0): a count shown from a
// float never overflows the integer, however large the float.
int32_t TruncToInt32(double v);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Hex(unsigned rgb, float a = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
    }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const = default;
};

}  // namespace engine
