#pragma once
// Vector and rotation arithmetic in the engine's conventions: Y up, Z forward, X right
// (left-handed), angles in degrees at every interface, Euler angles applied Z, then X, then Y
// and read back in [0, 360). Storage is GLM; the helpers below add the game-facing operations.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // (w, x, y, z) constructor order, as GLM has it
using Matrix4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};
Color lerp(const Color& a, const Color& b, float t);  // clamped t

// Axis-aligned box by centre and extents (half size).
struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool contains(const Vector3& p) const;
  bool intersects(const Bounds& other) const;
  void encapsulate(const Vector3& p);
};

namespace vec {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace vec

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);  // clamped to 0..1
float repeat(float t, float length);           // t wrapped into [0, length)
float pingPong(float t, float length);         // 0 → length → 0 ...
float deltaAngle(float from, float to);        // shorter arc, in (-180, 180]
float lerpAngle(float a, float b, float t);    // along the shorter arc, t clamped
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float smoothStep(float from, float to, float t);
bool approximately(float a, float b);

Vector3 lerp(const Vector3& a, const Vector3& b, float t);   // t clamped
Vector3 slerp(const Vector3& a, const Vector3& b, float t);  // directions; lengths lerped
Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 normalized(const Vector3& v);  // zero stays zero
Vector3 clampMagnitude(const Vector3& v, float maxLength);
Vector3 project(const Vector3& v, const Vector3& onNormal);
Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 reflect(const Vector3& v, const Vector3& normal);
float angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float distance(const Vector3& a, const Vector3& b);
float magnitude(const Vector3& v);
float sqrMagnitude(const Vector3& v);
Vector3 scale(const Vector3& a, const Vector3& b);

Quaternion identity();
Quaternion euler(const Vector3& degrees);  // applies Z, then X, then Y
Quaternion euler(float x, float y, float z);
Vector3 eulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion angleAxis(float degrees, const Vector3& axis);
void toAngleAxis(const Quaternion& q, float& degrees, Vector3& axis);  // degrees in [0, 360]
Quaternion lookRotation(const Vector3& forward, const Vector3& up = vec::up);
Quaternion fromToRotation(const Vector3& from, const Vector3& to);
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised, t clamped
Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion inverse(const Quaternion& q);
float angle(const Quaternion& a, const Quaternion& b);  // degrees, 0..180
float dot(const Quaternion& a, const Quaternion& b);
Vector3 rotate(const Quaternion& q, const Vector3& v);

Matrix4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
}  // namespace math

}  // namespace platform
