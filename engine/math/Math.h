#pragma once
// Vector types and the angle conventions of the engine.
//
// Axes: x to the right, y up, z forward (a left-handed frame, as seen on
// screen). Euler angles are degrees and are applied z first, then x, then y:
// q = qy * qx * qz. A positive turn about y moves +z towards +x.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

/// Quaternion from Euler angles in degrees (z, then x, then y).
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), that rebuild q (z, x, y order).
Vec3 EulerFromQuat(const Quat& q);
/// Rotation of `degrees` about `axis` (need not be unit length).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Identity rotation.
inline Quat IdentityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

/// Wraps an angle in degrees into [0, 360).
float WrapAngle360(float degrees);
/// Wraps an angle in degrees into (-180, 180].
float WrapAngle180(float degrees);

/// Linear interpolation, t unclamped.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
/// Clamp of t to [0, 1].
inline float Clamp01(float t) { return t < 0.f ? 0.f : (t > 1.f ? 1.f : t); }

/// World-space directions.
inline Vec3 Forward() { return {0.f, 0.f, 1.f}; }
inline Vec3 Up() { return {0.f, 1.f, 0.f}; }
inline Vec3 Right() { return {1.f, 0.f, 0.f}; }

}  // namespace engine
