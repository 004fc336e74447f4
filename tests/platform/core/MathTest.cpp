#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Math.h"

namespace platform {
namespace {

using namespace math;

std::string str(const Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult near(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
  if (std::isfinite(actual.x) && std::isfinite(actual.y) && std::isfinite(actual.z) &&
      glm::length(actual - expected) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(actual) << " is not " << str(expected);
}

// q and -q are the same rotation.
::testing::AssertionResult sameRotation(const Quaternion& a, const Quaternion& b,
                                        float tol = 1e-5f) {
  const float d = std::fabs(dot(a, b));
  if (std::isfinite(d) && d >= 1.0f - tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "|dot| = " << d << " for (" << a.w << ", " << a.x << ", " << a.y << ", " << a.z
         << ") and (" << b.w << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

// Each component in [0, 360) and equal to the expected angle modulo 360.
::testing::AssertionResult sameAngles(const Vector3& actual, const Vector3& expected,
                                      float tol = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    if (!(actual[i] >= 0.0f && actual[i] < 360.0f))
      return ::testing::AssertionFailure() << str(actual) << " is outside [0, 360)";
    if (std::fabs(deltaAngle(actual[i], expected[i])) > tol)
      return ::testing::AssertionFailure() << str(actual) << " is not " << str(expected);
  }
  return ::testing::AssertionSuccess();
}

// Worked by hand with GLM's right-handed rotation formulas applied to our axes:
//  about Y by a: (x, y, z) -> (x cos a + z sin a, y, -x sin a + z cos a); +90 takes forward
//    (0,0,1) to (1,0,0), right: a positive yaw turns clockwise seen from above.
//  about X by a: (x, y, z) -> (x, y cos a - z sin a, y sin a + z cos a); +90 takes forward
//    to (0,-1,0): positive pitch tips the nose down.
//  about Z by a: (x, y, z) -> (x cos a - y sin a, x sin a + y cos a, z); +90 takes right to up.
// The combined rows check the order Z, then X, then Y; each would differ under another order.
TEST(MathEuler, RotatesAxesAsWorkedByHand) {
  struct Case {
    Vector3 angles, input, expected;
  } cases[] = {
      {{0, 90, 0}, vec::forward, vec::right},
      {{0, -90, 0}, vec::forward, vec::left},
      {{0, 90, 0}, vec::right, vec::back},
      {{90, 0, 0}, vec::forward, vec::down},
      {{90, 0, 0}, vec::up, vec::forward},
      {{0, 0, 90}, vec::right, vec::up},
      {{0, 0, 90}, vec::forward, vec::forward},
      // Z: right -> up; X: up -> forward; Y: none. (X first would leave right -> up.)
      {{90, 0, 90}, vec::right, vec::forward},
      // X: forward -> down; Y leaves down. (Y first would give right.)
      {{90, 90, 0}, vec::forward, vec::down},
      // Z: right -> up; Y leaves up. (Y first would give back.)
      {{0, 90, 90}, vec::right, vec::up},
      {{0, 180, 0}, vec::forward, vec::back},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near(rotate(euler(c.angles), c.input), c.expected)) << "euler" << str(c.angles);
    EXPECT_TRUE(near(euler(c.angles.x, c.angles.y, c.angles.z) * c.input, c.expected));
  }
}

TEST(MathEuler, ReadsBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -90}, {0, 0, 270}},
      {{370, -30, 725}, {10, 330, 5}},
      {{0, -0.00001f, 0}, {0, 0, 0}},  // must not come back as 360
      // Pitch beyond 90 comes back as the equivalent with pitch in range.
      {{120, 0, 0}, {60, 180, 180}},
      // At pitch ±90 yaw and roll share one axis; the read-back puts it all in yaw:
      // +90 leaves yaw - roll, -90 leaves yaw + roll.
      {{90, 0, 0}, {90, 0, 0}},
      {{-90, 0, 0}, {270, 0, 0}},
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 45}, {90, 345, 0}},
      {{-90, 30, 45}, {270, 75, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(sameAngles(eulerAngles(euler(c.in)), c.out)) << "from " << str(c.in);
  }
}

// Reading back and re-applying gives the same rotation everywhere, including at and right
// next to the gimbal poles where the read-back switches formula.
TEST(MathEuler, RoundTripsTheRotation) {
  const float pitches[] = {0, 10, -45, 89, 89.5f, 89.999f, 90, 90.001f, -89.999f, -90, 135, 200};
  const float others[] = {0, 25, -70, 180, 300};
  for (float x : pitches)
    for (float y : others)
      for (float z : others) {
        const Quaternion q = euler(x, y, z);
        const Vector3 back = eulerAngles(q);
        EXPECT_TRUE(sameAngles(back, back));  // range check
        EXPECT_TRUE(sameRotation(euler(back), q, 1e-6f)) << x << " " << y << " " << z;
      }
}

TEST(MathRotation, LookRotation) {
  const Vector3 diagonal = glm::normalize(Vector3(1, 1, 0));
  struct Case {
    Vector3 forward, up, expectedForward, expectedUp;
  } cases[] = {
      {vec::forward, vec::up, vec::forward, vec::up},
      {vec::right, vec::up, vec::right, vec::up},
      {vec::back, vec::up, vec::back, vec::up},
      {{0, 0, 5}, {0, 3, 0}, vec::forward, vec::up},         // lengths do not matter
      {vec::forward, vec::right, vec::forward, vec::right},  // rolled
      {{1, 1, 0}, vec::up, diagonal, glm::normalize(Vector3(-1, 1, 0))},
      {vec::forward, {0, 1, 1}, vec::forward, vec::up},  // up is only a hint
  };
  for (const auto& c : cases) {
    const Quaternion q = lookRotation(c.forward, c.up);
    EXPECT_TRUE(near(q * vec::forward, c.expectedForward)) << str(c.forward);
    EXPECT_TRUE(near(q * vec::up, c.expectedUp)) << str(c.forward);
  }
}

TEST(MathRotation, LookRotationDegenerateInputs) {
  EXPECT_TRUE(sameRotation(lookRotation(vec::zero), identity()));
  const Vector3 directions[] = {vec::up, vec::down, {0, 1e-3f, 0}};
  for (const Vector3& f : directions) {
    const Quaternion q = lookRotation(f, vec::up);  // forward parallel to up
    EXPECT_TRUE(near(q * vec::forward, normalized(f))) << str(f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
  const Quaternion q = lookRotation(vec::right, vec::zero);
  EXPECT_TRUE(near(q * vec::forward, vec::right));
}

TEST(MathRotation, FromToAndRotateTowards) {
  const Vector3 pairs[][2] = {{vec::forward, vec::right},
                              {vec::forward, vec::back},
                              {vec::up, vec::down},
                              {{1, 2, 3}, {-3, 0.5f, 2}}};
  for (const auto& p : pairs) {
    EXPECT_TRUE(near(fromToRotation(p[0], p[1]) * normalized(p[0]), normalized(p[1])));
  }
  const Quaternion yaw90 = euler(0, 90, 0);
  EXPECT_NEAR(angle(identity(), rotateTowards(identity(), yaw90, 30)), 30.0f, 1e-3f);
  EXPECT_TRUE(sameRotation(rotateTowards(identity(), yaw90, 30), euler(0, 30, 0)));
  EXPECT_TRUE(sameRotation(rotateTowards(identity(), yaw90, 100), yaw90));
}

TEST(MathRotation, AngleAxisRoundTrips) {
  struct Case {
    float degrees;
    Vector3 axis;
  } cases[] = {
      {90, vec::up},     {270, vec::up},        {45, glm::normalize(Vector3(1, 1, 1))},
      {180, vec::right}, {0.01f, vec::forward}, {359, vec::down},
  };
  for (const auto& c : cases) {
    float degrees = -1;
    Vector3 axis;
    toAngleAxis(angleAxis(c.degrees, c.axis), degrees, axis);
    EXPECT_NEAR(degrees, c.degrees, 1e-3f);
    EXPECT_TRUE(near(axis, c.axis));
  }
  // A non-unit axis is normalised; no rotation reads back as 0 about some unit axis.
  EXPECT_TRUE(sameRotation(angleAxis(90, {0, 4, 0}), euler(0, 90, 0)));
  float degrees = -1;
  Vector3 axis;
  toAngleAxis(identity(), degrees, axis);
  EXPECT_EQ(degrees, 0.0f);
  EXPECT_NEAR(glm::length(axis), 1.0f, 1e-6f);
  // The other direction: any rotation taken apart and rebuilt is itself.
  for (const Quaternion& q : {euler(30, 40, 50), euler(-120, 10, 200), -euler(5, 0, 0)}) {
    toAngleAxis(q, degrees, axis);
    EXPECT_GE(degrees, 0.0f);
    EXPECT_LE(degrees, 360.0f);
    EXPECT_TRUE(sameRotation(angleAxis(degrees, axis), q));
  }
}

TEST(MathRotation, SlerpLerpAndAngle) {
  const Quaternion yaw90 = euler(0, 90, 0);
  EXPECT_TRUE(sameRotation(slerp(identity(), yaw90, 0.5f), euler(0, 45, 0)));
  EXPECT_TRUE(sameRotation(slerp(identity(), yaw90, 2.0f), yaw90));
  EXPECT_TRUE(sameRotation(slerp(identity(), yaw90, -1.0f), identity()));
  EXPECT_TRUE(sameRotation(lerp(identity(), yaw90, 3.0f), yaw90));
  EXPECT_NEAR(glm::length(lerp(identity(), yaw90, 0.5f)), 1.0f, 1e-6f);
  // -q is the same rotation; both interpolations take the short way to it.
  EXPECT_TRUE(sameRotation(slerp(identity(), -yaw90, 0.5f), euler(0, 45, 0)));
  EXPECT_TRUE(sameRotation(lerp(identity(), -yaw90, 0.5f), euler(0, 45, 0)));

  EXPECT_NEAR(angle(identity(), yaw90), 90.0f, 1e-3f);
  EXPECT_NEAR(angle(yaw90, -yaw90), 0.0f, 1e-3f);
  EXPECT_NEAR(angle(identity(), euler(0, 270, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(angle(identity(), euler(0.01f, 0, 0)), 0.01f, 1e-4f);
  EXPECT_TRUE(sameRotation(inverse(yaw90) * yaw90, identity()));
}

TEST(MathAngles, DeltaAngle) {
  struct Case {
    float from, to, expected;
  } cases[] = {
      {10, 30, 20},  {350, 10, 20},  {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
      {0, 540, 180}, {0, -190, 170}, {720, 0, 0},    {-10, 10, 20}, {90, -90, 180},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(deltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
}

TEST(MathAngles, LerpAngleTakesTheShorterArc) {
  struct Case {
    float a, b, t, expected;
  } cases[] = {
      {350, 10, 0.5f, 360},  // through 0, reported unwrapped
      {350, 10, 0.25f, 355}, {10, 350, 0.5f, 0}, {0, 180, 0.5f, 90},
      {0, 190, 0.5f, -85},   {350, 10, 0, 350},  {350, 10, 1, 370},
      {350, 10, 2, 370},     {350, 10, -1, 350},  // t clamped
  };
  for (const auto& c : cases)
    EXPECT_NEAR(lerpAngle(c.a, c.b, c.t), c.expected, 1e-4f)
        << c.a << " -> " << c.b << " at " << c.t;
}

TEST(MathScalars, MoveTowards) {
  struct Case {
    float current, target, maxDelta, expected;
  } cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -8, 4, -6}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected);

  EXPECT_NEAR(moveTowardsAngle(350, 10, 5), 355, 1e-4f);
  EXPECT_NEAR(deltaAngle(moveTowardsAngle(350, 10, 30), 10), 0, 1e-4f);
  EXPECT_NEAR(moveTowardsAngle(10, 350, 5), 5, 1e-4f);

  EXPECT_TRUE(near(moveTowards(vec::zero, {3, 4, 0}, 2.5f), {1.5f, 2, 0}));
  EXPECT_TRUE(near(moveTowards(vec::zero, {3, 4, 0}, 10), {3, 4, 0}));  // no overshoot
  EXPECT_TRUE(near(moveTowards(vec::one, vec::one, 1), vec::one));
}

TEST(MathScalars, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingPong;
  } cases[] = {
      {0, 2, 0, 0}, {1, 2, 1, 1},  {2, 2, 0, 2},          {3, 2, 1, 1},           {4, 2, 0, 0},
      {5, 2, 1, 1}, {-1, 2, 1, 1}, {0.5f, 2, 0.5f, 0.5f}, {-0.5f, 2, 1.5f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(repeat(c.t, c.length), c.repeat, 1e-5f) << "repeat " << c.t;
    EXPECT_NEAR(pingPong(c.t, c.length), c.pingPong, 1e-5f) << "pingPong " << c.t;
  }
  EXPECT_LT(repeat(-1e-6f, 360), 360.0f);  // never reaches the length
}

TEST(MathScalars, InterpolationClampsT) {
  EXPECT_FLOAT_EQ(lerp(0, 10, 0.3f), 3);
  EXPECT_FLOAT_EQ(lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(inverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(inverseLerp(10, 20, 30), 1);
  EXPECT_FLOAT_EQ(inverseLerp(5, 5, 5), 0);  // empty range, no NaN
  EXPECT_FLOAT_EQ(smoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(smoothStep(0, 10, 2), 10);
  EXPECT_LT(smoothStep(0, 10, 0.1f), 1.0f);  // eases in
  EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(approximately(std::sin(kPi), 0));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  EXPECT_TRUE(near(lerp(vec::zero, {2, 4, 6}, 5), {2, 4, 6}));
  const Color c = lerp(Color::black(), Color::white(), 0.5f);
  EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(lerp(Color::black(), Color::white(), 7), Color::white());
}

TEST(MathVectors, ProjectAndProjectOnPlane) {
  struct Case {
    Vector3 v, normal, onNormal;
  } cases[] = {
      {{1, 2, 3}, vec::up, {0, 2, 0}},
      {{1, 2, 3}, {0, 5, 0}, {0, 2, 0}},  // the normal's length does not matter
      {{1, 0, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}},
      {{1, 2, 3}, vec::zero, vec::zero},  // no normal, no projection
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near(project(c.v, c.normal), c.onNormal)) << str(c.v) << " on " << str(c.normal);
    EXPECT_TRUE(near(projectOnPlane(c.v, c.normal), c.v - c.onNormal));
  }
  EXPECT_TRUE(near(reflect({1, -1, 0}, {0, 3, 0}), {1, 1, 0}));
}

TEST(MathVectors, AnglesBetweenVectors) {
  struct Case {
    Vector3 from, to;
    float angle, signedAboutUp;
  } cases[] = {
      {vec::forward, vec::right, 90, 90},  // same sense as a positive yaw
      {vec::forward, vec::left, 90, -90},
      {vec::forward, vec::back, 180, 180},
      {vec::forward, {0, 0, 5}, 0, 0},
      {vec::forward, {1, 0, 1}, 45, 45},
      {vec::forward, {1e-4f, 0, 1}, 0.0057295f, 0.0057295f},  // acos would round this to 0
      {vec::zero, vec::right, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(angle(c.from, c.to), c.angle, 1e-4f) << str(c.to);
    EXPECT_NEAR(signedAngle(c.from, c.to, vec::up), c.signedAboutUp, 1e-4f) << str(c.to);
  }
}

TEST(MathVectors, SlerpAndLengthHelpers) {
  const Vector3 half = slerp(vec::forward, vec::right * 2.0f, 0.5f);
  EXPECT_TRUE(near(half, glm::normalize(Vector3(1, 0, 1)) * 1.5f));
  EXPECT_TRUE(near(slerp(vec::forward, vec::right, 3), vec::right));
  const Vector3 opposite = slerp(vec::forward, vec::back, 0.5f);
  EXPECT_NEAR(glm::length(opposite), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(opposite, vec::forward), 0.0f, 1e-5f);
  EXPECT_TRUE(near(slerp(vec::zero, vec::up, 0.5f), {0, 0.5f, 0}));

  EXPECT_TRUE(near(normalized(vec::zero), vec::zero));
  EXPECT_TRUE(near(normalized({0, 1e-8f, 0}), vec::up));  // small but real directions survive
  EXPECT_TRUE(near(clampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  EXPECT_TRUE(near(clampMagnitude({0.3f, 0.4f, 0}, 1), {0.3f, 0.4f, 0}));
  EXPECT_FLOAT_EQ(distance({1, 1, 1}, {1, 4, 5}), 5);
  EXPECT_FLOAT_EQ(sqrMagnitude({1, 2, 2}), 9);
}

TEST(MathBounds, ContainsIntersectsEncapsulate) {
  Bounds b{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(b.contains({1, 0, -1}));  // faces count as inside
  EXPECT_FALSE(b.contains({1.01f, 0, 0}));
  EXPECT_TRUE(b.intersects(Bounds{{2, 0, 0}, {1, 1, 1}}));  // touching
  EXPECT_FALSE(b.intersects(Bounds{{2.5f, 0, 0}, {1, 1, 1}}));
  b.encapsulate({3, 0, 0});
  EXPECT_TRUE(near(b.min(), {-1, -1, -1}));
  EXPECT_TRUE(near(b.max(), {3, 1, 1}));
}

TEST(MathMatrix, TrsAppliesScaleThenRotationThenTranslation) {
  const Matrix4 m = trs({10, 0, 0}, euler(0, 90, 0), {2, 2, 2});
  EXPECT_TRUE(near(Vector3(m * Vector4(0, 0, 1, 1)), {12, 0, 0}));
}

}  // namespace
}  // namespace platform
