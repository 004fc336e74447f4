#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

Color lerp(const Color& a, const Color& b, float t) {
  t = math::clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

bool Bounds::contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
         hi.z >= olo.z;
}

void Bounds::encapsulate(const Vector3& p) {
  const Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

namespace math {
namespace {

// Below this squared length a vector has no usable direction; well above float underflow so
// that normalising never yields inf or NaN.
constexpr float kTinySqr = 1e-20f;

// Wraps an angle in degrees into [0, 360); the explicit check catches tiny negatives that
// round up to exactly 360 in float.
float wrap360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  float f = static_cast<float>(d);
  if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into 0
  return f;
}

// Any unit vector perpendicular to the unit vector v.
Vector3 anyPerpendicular(const Vector3& v) {
  Vector3 c = glm::cross(vec::right, v);
  if (glm::dot(c, c) < 1e-6f) c = glm::cross(vec::up, v);
  return glm::normalize(c);
}

Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion z = b;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0) {  // the other sign of b is the same rotation along the shorter path
    z = -b;
    cosTheta = -cosTheta;
  }
  Quaternion r;
  if (cosTheta > 1.0f - 1e-6f) {
    r = Quaternion(a.w + (z.w - a.w) * t, a.x + (z.x - a.x) * t, a.y + (z.y - a.y) * t,
                   a.z + (z.z - a.z) * t);
  } else {
    const float theta = std::acos(cosTheta);
    r = (std::sin((1.0f - t) * theta) * a + std::sin(t * theta) * z) / std::sin(theta);
  }
  return glm::normalize(r);
}

}  // namespace

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
  if (!(length > 0)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  if (r < 0 || r >= length) r = 0.0f;  // rounding at the edges of the period
  return r;
}

float pingPong(float t, float length) {
  if (!(length > 0)) return 0.0f;
  const float r = repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

float deltaAngle(float from, float to) {
  float d = repeat(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  if (std::fabs(d) <= maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}

// Relative for large values, with an absolute floor so that results of arithmetic near zero
// (sin(pi), a - a) still compare equal to zero.
bool approximately(float a, float b) {
  return std::fabs(b - a) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon);
}

Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * clamp01(t); }

Vector3 slerp(const Vector3& a, const Vector3& b, float t) {
  t = clamp01(t);
  const float la = magnitude(a), lb = magnitude(b);
  if (la * la < kTinySqr || lb * lb < kTinySqr) return lerp(a, b, t);
  const Vector3 na = a / la, nb = b / lb;
  const Vector3 c = glm::cross(na, nb);
  const float theta = std::atan2(glm::length(c), glm::dot(na, nb));
  Vector3 axis;
  if (glm::dot(c, c) > 1e-12f) {
    axis = glm::normalize(c);
  } else if (glm::dot(na, nb) > 0) {
    return lerp(a, b, t);  // same direction: only the length changes
  } else {
    axis = anyPerpendicular(na);  // opposite: any great circle will do
  }
  const Vector3 dir = glm::angleAxis(theta * t, axis) * na;
  return dir * (la + (lb - la) * t);
}

Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + d * (maxDistance / dist);
}

Vector3 normalized(const Vector3& v) {
  const float sq = glm::dot(v, v);
  if (sq < kTinySqr) return vec::zero;
  return v / std::sqrt(sq);
}

Vector3 clampMagnitude(const Vector3& v, float maxLength) {
  const float sq = glm::dot(v, v);
  if (sq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sq));
}

Vector3 project(const Vector3& v, const Vector3& onNormal) {
  const float sq = glm::dot(onNormal, onNormal);
  if (sq < kTinySqr) return vec::zero;
  return onNormal * (glm::dot(v, onNormal) / sq);
}

Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - project(v, planeNormal);
}

Vector3 reflect(const Vector3& v, const Vector3& normal) {
  const Vector3 n = normalized(normal);
  return v - 2.0f * glm::dot(v, n) * n;
}

// atan2 of |cross| and dot stays exact for tiny angles, where acos of the dot loses them.
float angle(const Vector3& from, const Vector3& to) {
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float a = angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

float distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float magnitude(const Vector3& v) { return glm::length(v); }
float sqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
Vector3 scale(const Vector3& a, const Vector3& b) { return a * b; }

Quaternion identity() { return Quaternion(1, 0, 0, 0); }

Quaternion euler(const Vector3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }

Quaternion euler(float x, float y, float z) {
  const Quaternion qx = glm::angleAxis(x * kDeg2Rad, vec::right);
  const Quaternion qy = glm::angleAxis(y * kDeg2Rad, vec::up);
  const Quaternion qz = glm::angleAxis(z * kDeg2Rad, vec::forward);
  return qy * qx * qz;  // rightmost acts first: Z, then X, then Y
}

// With R = Ry(y) Rx(x) Rz(z): R[1][2] = -sin x, R[1][0] = cos x sin z, R[1][1] = cos x cos z,
// R[0][2] = sin y cos x, R[2][2] = cos y cos x (row, column). Worked in double from the
// quaternion so that cos x comes from two well-conditioned entries rather than sqrt(1 - sin²).
Vector3 eulerAngles(const Quaternion& q) {
  double w = q.w, x = q.x, y = q.y, z = q.z;
  const double n = std::sqrt(w * w + x * x + y * y + z * z);
  if (n == 0.0) return vec::zero;
  w /= n, x /= n, y /= n, z /= n;
  const double m00 = 1 - 2 * (y * y + z * z);
  const double m02 = 2 * (x * z + w * y);
  const double m10 = 2 * (x * y + w * z);
  const double m11 = 1 - 2 * (x * x + z * z);
  const double m12 = 2 * (y * z - w * x);
  const double m20 = 2 * (x * z - w * y);
  const double m22 = 1 - 2 * (x * x + y * y);
  const double cosX = std::sqrt(m10 * m10 + m11 * m11);
  const double ex = std::atan2(-m12, cosX);
  double ey, ez;
  // Near x = ±90 only y ∓ z is defined; put it all in y. The threshold sits well above the
  // noise of a float quaternion (~1e-7) and the error of dropping z is below cosX.
  if (cosX < 1e-5) {
    ey = std::atan2(-m20, m00);
    ez = 0.0;
  } else {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return {wrap360(ex * kToDeg), wrap360(ey * kToDeg), wrap360(ez * kToDeg)};
}

Quaternion angleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = normalized(axis);
  if (n == vec::zero) return identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

void toAngleAxis(const Quaternion& q, float& degrees, Vector3& axis) {
  const Vector3 v(q.x, q.y, q.z);
  const float s = glm::length(v);
  if (s < 1e-7f) {  // no rotation: any axis is right
    degrees = 0.0f;
    axis = vec::right;
    return;
  }
  degrees = 2.0f * std::atan2(s, q.w) * kRad2Deg;  // atan2 keeps small angles exact; 0..360
  axis = v / s;
}

Quaternion lookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = normalized(forward);
  if (f == vec::zero) return identity();
  Vector3 r = glm::cross(up, f);  // left-handed: right = up × forward
  if (glm::dot(r, r) < 1e-12f) return fromToRotation(vec::forward, f);  // up useless
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion fromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = normalized(from), b = normalized(to);
  if (a == vec::zero || b == vec::zero) return identity();
  const float d = glm::dot(a, b);
  if (d < -1.0f + 1e-6f) return glm::angleAxis(kPi, anyPerpendicular(a));
  const Vector3 c = glm::cross(a, b);
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));  // half-way quaternion
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}

Quaternion lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = clamp01(t);
  const Quaternion z = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quaternion(a.w + (z.w - a.w) * t, a.x + (z.x - a.x) * t,
                                   a.y + (z.y - a.y) * t, a.z + (z.z - a.z) * t));
}

Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float a = angle(from, to);
  if (a <= maxDegrees || a == 0.0f) return to;
  return slerpUnclamped(from, to, std::max(0.0f, maxDegrees / a));
}

Quaternion inverse(const Quaternion& q) { return glm::inverse(q); }

float angle(const Quaternion& a, const Quaternion& b) {
  const Quaternion r = glm::inverse(a) * b;
  const float s = glm::length(Vector3(r.x, r.y, r.z));
  return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;  // q and -q are one rotation
}

float dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
Vector3 rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Matrix4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  return glm::scale(glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

}  // namespace math
}  // namespace platform
