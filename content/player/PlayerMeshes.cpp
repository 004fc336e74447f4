/*
 * Builds the low-poly meshes of the five forms and the ring of the transformation effect out of
 * boxes, wedges, cones and cylinders. The first call of meshes() runs makeMeshes, which passes one
 * PlayerMeshes through a maker per form; each maker writes its own fields, so their order is free.
 * Parts that have to move on their own, such as limbs, wheels, turret and rotors, are separate
 * meshes around their own origin, while the parts of one mesh are fixed to each other.
 */
#include "content/player/PlayerMeshes.h"

#include <cmath>
#include <memory>

#include "content/LowPoly.h"

namespace content::player {
namespace {

using platform::MeshPtr;

// Paint a shade darker, for trims and vents that should read as part of the same armour.
constexpr platform::Color kTrim{0.62f, 0.62f, 0.62f};

// The robot faces +Z, so the camera behind it sees the -Z sides: the backpack with its vents,
// thrusters and lamps, the calf pistons and the back of the head carry the detail there.
void makeRobot(PlayerMeshes& r) {
  // Boxes take a centre and full sizes, so surface details are set to overlap what carries them.
  // The pack's back face lies at -0.6 - 0.16 = -0.76, and a vent spans -0.75 to -0.79: sunk in by
  // 0.01, proud by 0.03. Moving the pack means moving the vents, thrusters and lamps with it, or
  // they float or vanish inside.
  r.torso = ShapeBuilder()
                .box({0, 0, 0}, {1.6f, 1.3f, 0.9f})
                .box({0, 0.15f, 0.47f}, {0.9f, 0.5f, 0.08f}, kDark)  // chest plate
                .box({0, -0.85f, 0}, {1.0f, 0.45f, 0.7f}, kDark)     // waist
                .box({0, -1.15f, 0}, {1.3f, 0.3f, 0.8f})             // hips
                // backpack: a dark pack with painted vents, two thrusters and two lamps
                .box({0, 0.08f, -0.6f}, {1.1f, 1.0f, 0.32f}, kDark)
                .box({0, 0.38f, -0.77f}, {0.62f, 0.07f, 0.04f}, kPaint, {}, kTrim)  // vents
                .box({0, 0.22f, -0.77f}, {0.62f, 0.07f, 0.04f}, kPaint, {}, kTrim)
                .box({0, 0.06f, -0.77f}, {0.62f, 0.07f, 0.04f}, kPaint, {}, kTrim)
                .cylinder({-0.36f, -0.42f, -0.66f}, 0.16f, 0.5f, kPaint, {}, 8)  // thrusters
                .cylinder({0.36f, -0.42f, -0.66f}, 0.16f, 0.5f, kPaint, {}, 8)
                .cylinder({-0.36f, -0.7f, -0.66f}, 0.11f, 0.06f, kGlow, {}, 8)  // their glow
                .cylinder({0.36f, -0.7f, -0.66f}, 0.11f, 0.06f, kGlow, {}, 8)
                .box({-0.42f, 0.5f, -0.77f}, {0.14f, 0.1f, 0.04f}, kGlow)  // lamps
                .box({0.42f, 0.5f, -0.77f}, {0.14f, 0.1f, 0.04f}, kGlow)
                .box({0, -1.15f, -0.42f}, {0.7f, 0.16f, 0.06f}, kDark)  // hip plate
                .build("robot/torso");
  r.head = ShapeBuilder()
               .box({0, 0, 0}, {0.7f, 0.6f, 0.7f})
               .box({0, 0.05f, 0.36f}, {0.56f, 0.16f, 0.05f}, kGlow)      // visor
               .box({0.22f, 0.42f, -0.1f}, {0.06f, 0.35f, 0.06f}, kDark)  // antenna
               .box({0, -0.02f, -0.37f}, {0.42f, 0.3f, 0.05f}, kDark)     // back vent
               .box({0, 0.2f, -0.39f}, {0.12f, 0.06f, 0.05f}, kGlow)      // tail lamp
               .build("robot/head");
  // The origin is the middle of the shoulder pad and the rest hangs below it, so turning the mesh
  // swings the whole arm. side is -1 or 1 and mirrors only the small X offsets of the pad trim and
  // forearm; at 0 both would sit centred.
  auto arm = [](float side, const char* name) {
    return ShapeBuilder()
        .box({0, 0, 0}, {0.62f, 0.5f, 0.72f})                                        // shoulder pad
        .box({side * 0.05f, 0.05f, -0.37f}, {0.4f, 0.3f, 0.04f}, kPaint, {}, kTrim)  // pad trim
        .box({0, -0.6f, 0}, {0.36f, 0.8f, 0.36f}, kDark)                             // upper arm
        .box({side * 0.02f, -1.35f, 0}, {0.5f, 0.9f, 0.52f})                         // forearm
        .box({side * 0.02f, -1.3f, -0.27f}, {0.3f, 0.5f, 0.04f}, kDark)  // forearm guard
        .box({0, -1.95f, 0.02f}, {0.4f, 0.34f, 0.42f}, kDark)            // fist
        .build(name);
  };
  r.armLeft = arm(-1, "robot/arm_L");
  r.armRight = arm(1, "robot/arm_R");
  // The thigh's top is at -0.45 + 0.45 = 0, which puts the origin at the hip joint, and the sole
  // ends at -1.75. Nothing is offset in X, so one shape serves both sides and only the name
  // differs.
  auto leg = [](const char* name) {
    return ShapeBuilder()
        .box({0, -0.45f, 0}, {0.52f, 0.9f, 0.58f}, kDark)       // thigh
        .box({0, -1.2f, 0.05f}, {0.66f, 1.0f, 0.76f})           // shin guard
        .box({0, -1.12f, -0.35f}, {0.34f, 0.6f, 0.08f}, kDark)  // calf piston
        .box({0, -0.92f, -0.38f}, {0.4f, 0.08f, 0.06f}, kPaint, {}, kTrim)
        .box({0, -1.6f, 0.16f}, {0.72f, 0.3f, 1.05f}, kDark)  // foot
        .build(name);
  };
  r.legLeft = leg("robot/leg_L");
  r.legRight = leg("robot/leg_R");
}

MeshPtr wheel(float radius, float width, const char* name) {
  // Cylinders stand along Y; the 90 degrees about Z lay the axle along X, so the wheel rolls by
  // turning about X. The hub is 5% wider than the tyre to show on both faces: at width 0.36 it is
  // 0.378, standing out 0.009 on each side. At equal widths the two faces would coincide and
  // flicker.
  return ShapeBuilder()
      .cylinder({0, 0, 0}, radius, width, kDark, {0, 0, 90}, 10)
      .cylinder({0, 0, 0}, radius * 0.5f, width * 1.05f, kPaint, {0, 0, 90}, 6)
      .build(name);
}

void makeLeopard(PlayerMeshes& v) {
  // The lamps are centred at 2.26, just past the hull's front at 4.5 / 2 = 2.25, so their faces
  // stand clear of it. A longer hull would swallow them unless they move too.
  v.leopardBody =
      ShapeBuilder()
          .box({0, 0.75f, 0}, {1.9f, 0.7f, 4.5f})                               // hull
          .wedge({0, 1.22f, 1.55f}, {1.86f, 0.25f, 1.4f}, kPaint, {0, 180, 0})  // sloped nose
          .box({0, 1.3f, -0.3f}, {1.7f, 0.42f, 2.0f})                           // cabin
          .box({0, 1.32f, 0.72f}, {1.5f, 0.3f, 0.06f}, kGlass)                  // windscreen
          .box({0.7f, 0.85f, 2.26f}, {0.3f, 0.14f, 0.04f}, kGlow)               // lamps
          .box({-0.7f, 0.85f, 2.26f}, {0.3f, 0.14f, 0.04f}, kGlow)
          .box({0, 0.45f, 0}, {1.6f, 0.2f, 4.0f}, kDark)  // underside
          .build("leopard/body");
  // The drum is centred on the origin, so a turn about Y swivels the turret in place. The cannon
  // runs from z 0.1 to 1.4 and thus starts inside the drum of radius 0.45, leaving no gap.
  v.leopardTurret = ShapeBuilder()
                        .cylinder({0, 0, 0}, 0.45f, 0.32f, kDark, {0, 0, 0}, 8)
                        .box({0, 0.05f, 0.75f}, {0.16f, 0.16f, 1.3f}, kDark)  // cannon
                        .build("leopard/turret");
  v.leopardWheel = wheel(0.42f, 0.36f, "leopard/wheel");
}

void makeBike(PlayerMeshes& v) {
  v.bikeBody = ShapeBuilder()
                   .box({0, 0.7f, 0.05f}, {0.34f, 0.36f, 1.2f})            // tank and frame
                   .wedge({0, 0.82f, -0.55f}, {0.32f, 0.2f, 0.6f}, kDark)  // seat
                   .box({0, 0.5f, 0.1f}, {0.3f, 0.3f, 0.6f}, kDark)        // engine
                   .box({0, 1.02f, 0.62f}, {0.7f, 0.06f, 0.06f}, kDark)    // handlebar
                   .box({0, 0.86f, 0.8f}, {0.18f, 0.12f, 0.05f}, kGlow)    // lamp
                   .build("bike/body");
  v.bikeWheel = wheel(0.34f, 0.16f, "bike/wheel");
}

void makeHelicopter(PlayerMeshes& v) {
  // The boom reaches forward to z -1.1 and the cabin back to -1.4, an overlap of 0.3 that hides
  // the joint.
  v.helicopterBody = ShapeBuilder()
                         .box({0, 1.2f, 0.4f}, {1.8f, 1.6f, 3.6f})              // cabin
                         .box({0, 1.4f, 1.9f}, {1.5f, 1.0f, 0.6f}, kGlass)      // canopy
                         .box({0, 1.55f, -2.9f}, {0.4f, 0.45f, 3.6f})           // tail boom
                         .wedge({0, 2.1f, -4.5f}, {0.12f, 1.1f, 0.9f}, kPaint)  // fin
                         .box({0.75f, 0.12f, 0.4f}, {0.1f, 0.1f, 3.2f}, kDark)  // skids
                         .box({-0.75f, 0.12f, 0.4f}, {0.1f, 0.1f, 3.2f}, kDark)
                         .box({0, 2.1f, 0.4f}, {0.3f, 0.4f, 0.3f}, kDark)  // mast
                         .build("helicopter/body");
  // Two bars crossed at the origin make four blades reaching 4.5 each, so the rotor spins about Y
  // without wobbling.
  v.helicopterRotor = ShapeBuilder()
                          .box({0, 0, 0}, {9.0f, 0.06f, 0.32f}, kDark)
                          .box({0, 0, 0}, {0.32f, 0.06f, 9.0f}, kDark)
                          .build("helicopter/rotor");
  // Thin in X and centred, so this one spins about X, unlike the main rotor.
  v.helicopterTailRotor =
      ShapeBuilder().box({0, 0, 0}, {0.05f, 1.4f, 0.2f}, kDark).build("helicopter/tail_rotor");
}

void makePlane(PlayerMeshes& v) {
  // The nose cone, turned to point along +Z, is 1.2 long around z 4.6, so its base meets the
  // fuselage's front at 4.0 and its radius of 0.6 matches half the fuselage's width. Changing the
  // fuselage's length shifts both this joint and the exhaust's at -4.0.
  v.planeBody = ShapeBuilder()
                    .box({0, 1.2f, 0}, {1.2f, 1.2f, 8.0f})                     // fuselage
                    .cone({0, 1.2f, 4.6f}, 0.6f, 1.2f, kPaint, {90, 0, 0}, 8)  // nose
                    .box({0, 1.75f, 1.6f}, {0.8f, 0.45f, 1.6f}, kGlass)        // canopy
                    .box({0, 1.1f, 0.2f}, {10.0f, 0.16f, 2.2f})                // wings
                    .box({0, 1.4f, -3.6f}, {3.6f, 0.12f, 1.1f})                // tailplane
                    .wedge({0, 2.1f, -3.6f}, {0.14f, 1.4f, 1.2f})              // fin
                    .box({0, 1.2f, -4.05f}, {0.5f, 0.5f, 0.1f}, kGlow)         // exhaust
                    .build("plane/body");
}

MeshPtr makeEffectRing() {
  ShapeBuilder b;
  for (int i = 0; i < 8; ++i) {
    // Degrees for the box's rotation; the sine and cosine below need radians.
    const float a = static_cast<float>(i) * 45.0f;
    const float rad = a * platform::math::kDeg2Rad;
    // The extra 90 degrees turn each bar's long Z side along the circle instead of outwards. For i
    // = 0 the bar sits at (0, 0, 2.2) and lies along X. Bars of about 1.82 would close the octagon
    // at this radius, so 1.6 leaves small gaps between them.
    b.box({std::sin(rad) * 2.2f, 0, std::cos(rad) * 2.2f}, {0.25f, 0.25f, 1.6f}, kGlow,
          {0, a + 90, 0});
  }
  return b.build("effect/ring");
}

PlayerMeshes makeMeshes() {
  // A field that no maker assigns stays empty, so a new mesh needs both its field and a line that
  // fills it.
  PlayerMeshes m;
  makeRobot(m);
  makeLeopard(m);
  makeBike(m);
  makeHelicopter(m);
  makePlane(m);
  m.effectRing = makeEffectRing();
  return m;
}

}  // namespace

const PlayerMeshes& meshes() {
  // A local static is initialised once even if two threads arrive together: the second waits for
  // the first. The reference stays valid until the process exits.
  static const PlayerMeshes made = makeMeshes();
  return made;
}

}  // namespace content::player
