/*
 * Builds six kinds of street furniture from boxes, cylinders and a cone, and hands them out by
 * kind from a table filled on the first request. Each part goes into the kPaint slot and carries
 * its own colour, so a single white material can draw them all. Heights are measured from the
 * pavement at y = 0.
 */
#include "content/city/PropMeshes.h"

#include <array>

#include "content/LowPoly.h"

namespace content::city {
namespace {

using platform::Color;
using platform::MeshPtr;
using platform::Vector3;

constexpr Color kPole{0.26f, 0.28f, 0.30f};
constexpr Color kWood{0.55f, 0.38f, 0.22f};
constexpr Color kLampLight{1.0f, 0.95f, 0.78f};
constexpr Color kShelterGlass{0.55f, 0.66f, 0.74f};
constexpr Color kSignBlue{0.12f, 0.32f, 0.70f};

// The light spans z = 1.0 to 1.7, so a lamp on the prop line, 1 inside the kerb, shines over the
// road.
MeshPtr lamp() {
  return ShapeBuilder()
      .cylinder({0, 3.0f, 0}, 0.09f, 6.0f, kPaint, {}, 6, kPole)
      .box({0, 5.95f, 0.7f}, {0.1f, 0.1f, 1.4f}, kPaint, {}, kPole)  // the arm, over the road
      .box({0, 5.85f, 1.35f}, {0.35f, 0.16f, 0.7f}, kPaint, {}, kLampLight)
      .build("city/lamp");
}

// The white bar starts at z = 0.06, exactly where the plate's front ends, and stands 0.01 proud so
// the two faces don't coincide.
MeshPtr sign() {
  return ShapeBuilder()
      .cylinder({0, 1.3f, 0}, 0.05f, 2.6f, kPaint, {}, 6, kPole)
      .box({0, 2.45f, 0.04f}, {0.8f, 0.8f, 0.04f}, kPaint, {}, kSignBlue)
      .box({0, 2.45f, 0.065f}, {0.5f, 0.12f, 0.01f}, kPaint, {}, Color::white())
      .build("city/sign");
}

MeshPtr bench() {
  return ShapeBuilder()
      .box({0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, kPaint, {}, kWood)
      .box({0, 0.78f, -0.24f}, {1.8f, 0.4f, 0.06f}, kPaint, {}, kWood)
      .box({-0.75f, 0.22f, 0}, {0.08f, 0.45f, 0.45f}, kPaint, {}, kPole)
      .box({0.75f, 0.22f, 0}, {0.08f, 0.45f, 0.45f}, kPaint, {}, kPole)
      .build("city/bench");
}

MeshPtr bin() {
  return ShapeBuilder()
      .cylinder({0, 0.45f, 0}, 0.3f, 0.9f, kPaint, {}, 8, Color(0.18f, 0.36f, 0.24f))
      .cylinder({0, 0.93f, 0}, 0.33f, 0.08f, kPaint, {}, 8, kPole)
      .build("city/bin");
}

MeshPtr hydrant() {
  const Color red{0.78f, 0.14f, 0.10f};
  return ShapeBuilder()
      .cylinder({0, 0.35f, 0}, 0.16f, 0.7f, kPaint, {}, 8, red)
      .cone({0, 0.78f, 0}, 0.18f, 0.18f, kPaint, {}, 8, red)
      .box({0, 0.5f, 0}, {0.5f, 0.1f, 0.1f}, kPaint, {}, Color(0.62f, 0.11f, 0.08f))
      .build("city/hydrant");
}

// Glass closes only the back, at z = -0.55. The sign's pole at x = 2.2 clears the roof, which ends
// at 1.8.
MeshPtr busStop() {
  return ShapeBuilder()
      .box({0, 2.5f, 0}, {3.6f, 0.1f, 1.3f}, kPaint, {}, kPole)  // roof
      .box({0, 1.35f, -0.55f}, {3.5f, 2.0f, 0.05f}, kPaint, {}, kShelterGlass)
      .box({-1.75f, 1.25f, -0.55f}, {0.1f, 2.5f, 0.1f}, kPaint, {}, kPole)
      .box({1.75f, 1.25f, -0.55f}, {0.1f, 2.5f, 0.1f}, kPaint, {}, kPole)
      .box({-1.75f, 1.25f, 0.55f}, {0.1f, 2.5f, 0.1f}, kPaint, {}, kPole)
      .box({1.75f, 1.25f, 0.55f}, {0.1f, 2.5f, 0.1f}, kPaint, {}, kPole)
      .box({0, 0.45f, -0.3f}, {2.6f, 0.08f, 0.4f}, kPaint, {}, kWood)
      .cylinder({2.2f, 1.4f, 0.3f}, 0.05f, 2.8f, kPaint, {}, 6, kPole)
      .box({2.2f, 2.6f, 0.3f}, {0.5f, 0.5f, 0.04f}, kPaint, {}, Color(0.95f, 0.75f, 0.15f))
      .build("city/bus stop");
}

}  // namespace

// The kind indexes the table unchecked, so it must be below kPropKinds. The reference stays valid
// until the program exits.
const MeshPtr& propMesh(PropKind kind) {
  // The order must match PropKind.
  static const std::array<MeshPtr, kPropKinds> made{lamp(), sign(),    bench(),
                                                    bin(),  hydrant(), busStop()};
  return made[static_cast<size_t>(kind)];
}

}  // namespace content::city
