/*
 * Generates all the city's meshes in code and keeps one shared set for the whole process. Each
 * make function assembles boxes, wedges, cones and cylinders in a ShapeBuilder and returns the
 * finished mesh or a small struct of meshes. makeAssets runs them in turn and reports progress
 * between groups. prepare and assets both reach it through the same once flag, so whichever is
 * called first does the work and later calls reuse the result. Sizes are full extents about a
 * centre, and models that stand on the ground have y 0 at their foot.
 */
#include "content/CityAssets.h"

#include <cmath>
#include <memory>
#include <mutex>

#include "content/LowPoly.h"
#include "platform/scenes/SceneManager.h"

namespace content::city {
namespace {

using platform::Color;
using platform::Mesh;
using platform::MeshPtr;
using platform::Vector3;

constexpr Color kGlassTint{0.30f, 0.38f, 0.48f};
constexpr Color kAsphalt{0.15f, 0.15f, 0.16f};
constexpr Color kMark{0.92f, 0.92f, 0.90f};
constexpr Color kConcrete{0.58f, 0.56f, 0.52f};
constexpr Color kGrass{0.32f, 0.52f, 0.26f};
constexpr Color kFoliage{0.22f, 0.45f, 0.22f};
constexpr Color kTrunk{0.38f, 0.27f, 0.18f};
// Shared out in turn over the building sizes in makeAssets, so the sixth building gets the first
// colour again.
constexpr Color kWalls[] = {{0.66f, 0.63f, 0.58f},
                            {0.57f, 0.55f, 0.52f},
                            {0.72f, 0.68f, 0.61f},
                            {0.50f, 0.49f, 0.48f},
                            {0.62f, 0.57f, 0.50f}};

// Leaves alpha alone and does not clamp. Factors above 1 are used to brighten, so the base colour
// needs headroom: foliage green 0.45 at 1.15 gives about 0.52.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A quad facing `normal` (up is world Y), centred at `center`, `halfWidth` × `halfHeight`.
void facingQuad(Mesh& mesh, Vector3 center, Vector3 normal, float halfWidth, float halfHeight) {
  const Vector3 up(0, 1, 0);
  // The normal must be horizontal and of unit length: a vertical one makes this cross product zero
  // and the quad collapses. For a normal of +Z, right is -X, which is the right-hand side for
  // someone facing that wall in this left-handed space.
  const Vector3 right = glm::cross(normal, up) * halfWidth;
  const Vector3 lift = up * halfHeight;
  // Corners go bottom left, top left, top right, bottom right, clockwise as seen from outside.
  // Reversing the order would turn the quad to face into the wall.
  mesh.addQuad(center - right - lift, center - right + lift, center + right + lift,
               center + right - lift);
}

// --- Player forms ------------------------------------------------------------------------------

RobotParts makeRobot() {
  // Every part is modelled around its own joint at the origin, not around the robot's. robotModel
  // supplies the joint positions, so a limb can be swung by rotating its object alone.
  RobotParts r;
  r.torso = ShapeBuilder()
                .box({0, 0, 0}, {1.6f, 1.3f, 0.9f})
                .box({0, 0.15f, 0.47f}, {0.9f, 0.5f, 0.08f}, kDark)  // chest plate
                .box({0, -0.85f, 0}, {1.0f, 0.45f, 0.7f}, kDark)     // waist
                .box({0, -1.15f, 0}, {1.3f, 0.3f, 0.8f})             // hips
                .build("robot/torso");
  r.head = ShapeBuilder()
               .box({0, 0, 0}, {0.7f, 0.6f, 0.7f})
               .box({0, 0.05f, 0.36f}, {0.56f, 0.16f, 0.05f}, kGlow)      // visor
               .box({0.22f, 0.42f, -0.1f}, {0.06f, 0.35f, 0.06f}, kDark)  // antenna
               .build("robot/head");
  // The side is -1 or 1 and only moves the forearm 0.02 outwards; the rest of the arm is the same
  // for both. The shoulder is the origin and everything else hangs below it.
  auto arm = [](float side, const char* name) {
    return ShapeBuilder()
        .box({0, 0, 0}, {0.62f, 0.5f, 0.72f})                  // shoulder pad
        .box({0, -0.6f, 0}, {0.36f, 0.8f, 0.36f}, kDark)       // upper arm
        .box({side * 0.02f, -1.35f, 0}, {0.5f, 0.9f, 0.52f})   // forearm
        .box({0, -1.95f, 0.02f}, {0.4f, 0.34f, 0.42f}, kDark)  // fist
        .build(name);
  };
  r.armLeft = arm(-1, "robot/arm_L");
  r.armRight = arm(1, "robot/arm_R");
  // The hip is the origin and the sole lies at -1.6 - 0.15 = -1.75, which is the height robotModel
  // gives the hip.
  auto leg = [](const char* name) {
    return ShapeBuilder()
        .box({0, -0.45f, 0}, {0.52f, 0.9f, 0.58f}, kDark)     // thigh
        .box({0, -1.2f, 0.05f}, {0.66f, 1.0f, 0.76f})         // shin guard
        .box({0, -1.6f, 0.16f}, {0.72f, 0.3f, 1.05f}, kDark)  // foot
        .build(name);
  };
  r.legLeft = leg("robot/leg_L");
  r.legRight = leg("robot/leg_R");
  return r;
}

// A cylinder stands along Y by default, so the 90 degree turn about Z lays the axle along X. The
// hub is 5% wider than the tyre so that its end faces stand proud instead of lying in the same
// plane.
MeshPtr wheel(float radius, float width, const char* name) {
  return ShapeBuilder()
      .cylinder({0, 0, 0}, radius, width, kDark, {0, 0, 90}, 10)
      .cylinder({0, 0, 0}, radius * 0.5f, width * 1.05f, kPaint, {0, 0, 90}, 6)
      .build(name);
}

VehicleParts makeLeopard() {
  VehicleParts v;
  v.body = ShapeBuilder()
               .box({0, 0.75f, 0}, {1.9f, 0.7f, 4.5f})                               // hull
               .wedge({0, 1.22f, 1.55f}, {1.86f, 0.25f, 1.4f}, kPaint, {0, 180, 0})  // sloped nose
               .box({0, 1.3f, -0.3f}, {1.7f, 0.42f, 2.0f})                           // cabin
               .box({0, 1.32f, 0.72f}, {1.5f, 0.3f, 0.06f}, kGlass)                  // windscreen
               .box({0.7f, 0.85f, 2.26f}, {0.3f, 0.14f, 0.04f}, kGlow)               // lamps
               .box({-0.7f, 0.85f, 2.26f}, {0.3f, 0.14f, 0.04f}, kGlow)
               .box({0, 0.45f, 0}, {1.6f, 0.2f, 4.0f}, kDark)  // underside
               .build("leopard/body");
  // Modelled about its own turning axis, with the cannon pointing to +Z, so rotating the object
  // about Y aims it. buildForms sets it on the roof.
  v.turret = ShapeBuilder()
                 .cylinder({0, 0, 0}, 0.45f, 0.32f, kDark, {0, 0, 0}, 8)
                 .box({0, 0.05f, 0.75f}, {0.16f, 0.16f, 1.3f}, kDark)  // cannon
                 .build("leopard/turret");
  v.wheel = wheel(0.42f, 0.36f, "leopard/wheel");
  return v;
}

// Only the body and wheel are set; the turret and rotor members stay unset and must not be placed.
VehicleParts makeBike() {
  VehicleParts v;
  v.body = ShapeBuilder()
               .box({0, 0.7f, 0.05f}, {0.34f, 0.36f, 1.2f})            // tank and frame
               .wedge({0, 0.82f, -0.55f}, {0.32f, 0.2f, 0.6f}, kDark)  // seat
               .box({0, 0.5f, 0.1f}, {0.3f, 0.3f, 0.6f}, kDark)        // engine
               .box({0, 1.02f, 0.62f}, {0.7f, 0.06f, 0.06f}, kDark)    // handlebar
               .box({0, 0.86f, 0.8f}, {0.18f, 0.12f, 0.05f}, kGlow)    // lamp
               .build("bike/body");
  // The radius must match the wheel height that buildForms passes, or the bike floats or sinks.
  v.wheel = wheel(0.34f, 0.16f, "bike/wheel");
  return v;
}

VehicleParts makeHelicopter() {
  VehicleParts v;
  v.body = ShapeBuilder()
               .box({0, 1.2f, 0.4f}, {1.8f, 1.6f, 3.6f})              // cabin
               .box({0, 1.4f, 1.9f}, {1.5f, 1.0f, 0.6f}, kGlass)      // canopy
               .box({0, 1.55f, -2.9f}, {0.4f, 0.45f, 3.6f})           // tail boom
               .wedge({0, 2.1f, -4.5f}, {0.12f, 1.1f, 0.9f}, kPaint)  // fin
               .box({0.75f, 0.12f, 0.4f}, {0.1f, 0.1f, 3.2f}, kDark)  // skids
               .box({-0.75f, 0.12f, 0.4f}, {0.1f, 0.1f, 3.2f}, kDark)
               .box({0, 2.1f, 0.4f}, {0.3f, 0.4f, 0.3f}, kDark)  // mast
               .build("helicopter/body");
  // Both rotors are separate meshes centred on their hubs, so they can spin in place. buildForms
  // puts this one at 2.35, which leaves 0.02 between the blades and the mast top at 2.3.
  v.rotor = ShapeBuilder()
                .box({0, 0, 0}, {9.0f, 0.06f, 0.32f}, kDark)
                .box({0, 0, 0}, {0.32f, 0.06f, 9.0f}, kDark)
                .build("helicopter/rotor");
  // Thin along X, so it spins about X beside the tail boom; the boom is 0.2 wide on each side and
  // the rotor is placed at 0.25 to clear it.
  v.tailRotor =
      ShapeBuilder().box({0, 0, 0}, {0.05f, 1.4f, 0.2f}, kDark).build("helicopter/tail_rotor");
  return v;
}

// One fixed mesh with no moving parts. The nose cone is 1.2 long and centred at 4.6, so its base
// meets the fuselage front at 4.0.
VehicleParts makePlane() {
  VehicleParts v;
  v.body = ShapeBuilder()
               .box({0, 1.2f, 0}, {1.2f, 1.2f, 8.0f})                     // fuselage
               .cone({0, 1.2f, 4.6f}, 0.6f, 1.2f, kPaint, {90, 0, 0}, 8)  // nose
               .box({0, 1.75f, 1.6f}, {0.8f, 0.45f, 1.6f}, kGlass)        // canopy
               .box({0, 1.1f, 0.2f}, {10.0f, 0.16f, 2.2f})                // wings
               .box({0, 1.4f, -3.6f}, {3.6f, 0.12f, 1.1f})                // tailplane
               .wedge({0, 2.1f, -3.6f}, {0.14f, 1.4f, 1.2f})              // fin
               .box({0, 1.2f, -4.05f}, {0.5f, 0.5f, 0.1f}, kGlow)         // exhaust
               .build("plane/body");
  return v;
}

// --- Enemies: olive and gunmetal with red lamps ------------------------------------------------

MeshPtr makeEnemyCar() {
  // Unlike the leopard, the wheels are baked into the single mesh, so they cannot turn on their
  // own. The same holds for the moving-looking parts of the other enemies.
  return ShapeBuilder()
      .box({0, 0.7f, 0}, {1.9f, 0.8f, 4.5f})
      .box({0, 1.3f, -0.3f}, {1.7f, 0.5f, 2.2f}, kDark)
      .box({0.7f, 0.8f, 2.26f}, {0.3f, 0.14f, 0.04f}, kGlow)
      .box({-0.7f, 0.8f, 2.26f}, {0.3f, 0.14f, 0.04f}, kGlow)
      .cylinder({0.95f, 0.4f, 1.4f}, 0.4f, 0.3f, kDark, {0, 0, 90}, 8)
      .cylinder({-0.95f, 0.4f, 1.4f}, 0.4f, 0.3f, kDark, {0, 0, 90}, 8)
      .cylinder({0.95f, 0.4f, -1.4f}, 0.4f, 0.3f, kDark, {0, 0, 90}, 8)
      .cylinder({-0.95f, 0.4f, -1.4f}, 0.4f, 0.3f, kDark, {0, 0, 90}, 8)
      .build("enemy/car");
}

MeshPtr makeDroid() {
  // The cones close the cylinder exactly: it spans 1.1 to 2.1, the upper cone starts at 2.1 and
  // the flipped lower one ends at 1.1. Its tip is at 0.6, so the droid hovers above the ground.
  return ShapeBuilder()
      .cylinder({0, 1.6f, 0}, 0.75f, 1.0f, kPaint, {0, 0, 0}, 8)
      .cone({0, 2.35f, 0}, 0.75f, 0.5f, kPaint, {0, 0, 0}, 8)
      .cone({0, 0.85f, 0}, 0.75f, 0.5f, kDark, {180, 0, 0}, 8)
      .box({0, 1.75f, 0.72f}, {0.5f, 0.16f, 0.08f}, kGlow)  // eye
      .box({0.95f, 1.6f, 0}, {0.5f, 0.12f, 0.9f}, kDark)    // fins
      .box({-0.95f, 1.6f, 0}, {0.5f, 0.12f, 0.9f}, kDark)
      .build("enemy/droid");
}

MeshPtr makeHumanoid() {
  // The legs span 0 to 1.6 and the torso starts at 1.6, so changing the leg height means moving
  // everything above it.
  return ShapeBuilder()
      .box({0, 2.1f, 0}, {1.2f, 1.0f, 0.7f})
      .box({0, 2.85f, 0}, {0.5f, 0.45f, 0.5f}, kDark)
      .box({0, 2.9f, 0.26f}, {0.36f, 0.1f, 0.04f}, kGlow)
      .box({0.8f, 1.9f, 0}, {0.35f, 1.3f, 0.4f}, kDark)
      .box({-0.8f, 1.9f, 0}, {0.35f, 1.3f, 0.4f}, kDark)
      .box({0.3f, 0.8f, 0}, {0.4f, 1.6f, 0.45f})
      .box({-0.3f, 0.8f, 0}, {0.4f, 1.6f, 0.45f})
      .build("enemy/humanoid");
}

MeshPtr makeTank() {
  // The gun is 3.6 long and centred at z 2.6, so it starts at 0.8, inside the turret whose front
  // is at 1.0.
  return ShapeBuilder()
      .box({0, 0.9f, 0}, {3.0f, 0.8f, 6.4f})  // hull
      .wedge({0, 1.35f, 2.6f}, {3.0f, 0.3f, 1.2f}, kPaint, {0, 180, 0})
      .box({1.45f, 0.5f, 0}, {0.7f, 1.0f, 7.0f}, kDark)  // tracks
      .box({-1.45f, 0.5f, 0}, {0.7f, 1.0f, 7.0f}, kDark)
      .box({0, 1.75f, -0.4f}, {2.2f, 0.8f, 2.8f})                    // turret
      .cylinder({0, 1.8f, 2.6f}, 0.14f, 3.6f, kDark, {90, 0, 0}, 8)  // gun
      .box({0.7f, 2.2f, 0.6f}, {0.2f, 0.12f, 0.06f}, kGlow)          // sight lamp
      .build("enemy/tank");
}

MeshPtr makeMech() {
  // Thighs and shins tilt in opposite directions to bend the knees; the feet are separate level
  // boxes resting on y 0.
  return ShapeBuilder()
      .box({0, 2.4f, 0}, {2.0f, 1.1f, 1.6f})               // body
      .box({0, 2.5f, 0.82f}, {0.9f, 0.18f, 0.06f}, kGlow)  // eye slit
      .box({1.2f, 2.5f, 0.3f}, {0.4f, 0.4f, 1.6f}, kDark)  // guns
      .box({-1.2f, 2.5f, 0.3f}, {0.4f, 0.4f, 1.6f}, kDark)
      .box({0.6f, 1.4f, -0.3f}, {0.35f, 1.2f, 0.35f}, kDark, {-25, 0, 0})  // thighs back
      .box({-0.6f, 1.4f, -0.3f}, {0.35f, 1.2f, 0.35f}, kDark, {-25, 0, 0})
      .box({0.6f, 0.5f, -0.1f}, {0.3f, 1.0f, 0.3f}, kPaint, {20, 0, 0})  // shins forward
      .box({-0.6f, 0.5f, -0.1f}, {0.3f, 1.0f, 0.3f}, kPaint, {20, 0, 0})
      .box({0.6f, 0.06f, 0.1f}, {0.5f, 0.12f, 0.8f}, kDark)
      .box({-0.6f, 0.06f, 0.1f}, {0.5f, 0.12f, 0.8f}, kDark)
      .build("enemy/mech");
}

// --- City ---------------------------------------------------------------------------------------

Building makeBuilding(float width, float depth, float height, Color wall) {
  // The height is that of the walls alone. The roof edge adds 0.8 and the roof box reaches 2.2
  // above the walls, so the returned height is lower than the mesh's top.
  ShapeBuilder b;
  b.box({0, height * 0.5f, 0}, {width, height, depth}, kPaint, {}, wall);
  b.box({0, height + 0.4f, 0}, {width + 0.4f, 0.8f, depth + 0.4f}, kPaint, {}, scaled(wall, 0.85f));
  b.box({width * 0.2f, height + 1.3f, -depth * 0.15f}, {width * 0.3f, 1.8f, depth * 0.25f}, kPaint,
        {}, scaled(wall, 0.7f));
  // The band stands out 0.05 on each side, since faces in the same plane as the walls would
  // flicker.
  b.box({0, 1.6f, 0}, {width + 0.1f, 3.2f, depth + 0.1f}, kPaint, {},
        scaled(wall, 0.55f));  // street level

  // Window grid on all four faces: cells of 4 m by 3.5 m above the street level.
  auto windows = std::make_shared<Mesh>();
  // Rounds down to whole floors: a height of 12 gives 7.5 / 3.5, so 2 floors. Below 8 the result
  // is zero or negative and the floor loop does not run.
  const int floors = static_cast<int>((height - 4.5f) / 3.5f);
  struct Face {
    Vector3 normal;
    float span, offset;
  };
  const Face faces[] = {{{0, 0, 1}, width, depth * 0.5f},
                        {{0, 0, -1}, width, depth * 0.5f},
                        {{1, 0, 0}, depth, width * 0.5f},
                        {{-1, 0, 0}, depth, width * 0.5f}};
  for (const Face& face : faces) {
    // Keeps 1 m of the face free and rounds down: a span of 16 gives 15 / 4, so 3 columns. A face
    // narrower than 5 gets none.
    const int columns = static_cast<int>((face.span - 1.0f) / 4.0f);
    if (columns <= 0) continue;
    const Vector3 along = glm::cross(face.normal, Vector3(0, 1, 0));
    // Centres the row on the face: 3 columns start at -4 and stand at -4, 0 and 4.
    const float first = -static_cast<float>(columns - 1) * 2.0f;
    for (int f = 0; f < floors; ++f) {
      // The middle of the floor's 3.5 m cell; the first row is at 6.25 and the second at 9.75.
      const float y = 4.5f + 1.75f + static_cast<float>(f) * 3.5f;
      for (int c = 0; c < columns; ++c) {
        // The 0.03 lifts the pane off the wall so the two do not flicker.
        const Vector3 center = face.normal * (face.offset + 0.03f) +
                               along * (first + 4.0f * static_cast<float>(c)) + Vector3(0, y, 0);
        facingQuad(*windows, center, face.normal, 1.45f, 1.1f);
      }
    }
  }
  // Buildings too low or too narrow for windows leave this mesh empty, and it is then not added.
  if (!windows->positions.empty()) b.mesh(windows, kGlassTint);
  return {b.build("city/building"), width, depth, height};
}

MeshPtr makeRoads() {
  ShapeBuilder b;
  const float length = kCityHalfSize * 2;
  for (float line : kRoadLines) {
    // The tops of the two directions differ by 0.005 (0.04 here, 0.045 for the next), so they do
    // not share a plane where they cross.
    b.box({line, 0.02f, 0}, {kRoadWidth, 0.04f, length}, kPaint, {}, kAsphalt);
    b.box({0, 0.025f, line}, {length, 0.04f, kRoadWidth}, kPaint, {}, kAsphalt);
  }
  // Dashed centre marks and edge lines, kept out of the crossings.
  auto marks = std::make_shared<Mesh>();
  // The corners run clockwise seen from above, so the marks face up.
  auto flat = [&](Vector3 c, float halfX, float halfZ) {
    marks->addQuad(c + Vector3(-halfX, 0, -halfZ), c + Vector3(-halfX, 0, halfZ),
                   c + Vector3(halfX, 0, halfZ), c + Vector3(halfX, 0, -halfZ));
  };
  for (float line : kRoadLines) {
    // Each step covers 8 m: a dash 3 long with a gap of 5, and edge pieces 8 long that join into
    // an unbroken line.
    for (float t = -kCityHalfSize + 2; t < kCityHalfSize - 2; t += 8) {
      bool inCrossing = false;
      // Skips any step within 6 + 2.5 = 8.5 of a crossing road's centre. With the present lines
      // the nearest step kept is 10 away, so the edge pieces, 4 to each side, stop right at the
      // road's edge at 6. Changing the road lines, the step or the start can break that fit.
      for (float other : kRoadLines) inCrossing |= std::fabs(t - other) < kRoadWidth * 0.5f + 2.5f;
      if (inCrossing) continue;
      flat({line, 0.06f, t}, 0.12f, 1.5f);
      // Raised by 0.001 over the marks of the other direction, and like them above both road
      // surfaces.
      flat({t, 0.061f, line}, 1.5f, 0.12f);
      flat({line - kRoadWidth * 0.5f + 0.4f, 0.06f, t}, 0.08f, 4.0f);
      flat({line + kRoadWidth * 0.5f - 0.4f, 0.06f, t}, 0.08f, 4.0f);
      flat({t, 0.061f, line - kRoadWidth * 0.5f + 0.4f}, 4.0f, 0.08f);
      flat({t, 0.061f, line + kRoadWidth * 0.5f - 0.4f}, 4.0f, 0.08f);
    }
  }
  b.mesh(marks, kMark);
  return b.build("city/roads");
}

MeshPtr makeGround() {
  // The slab's top is at y 0, the level on which everything else stands, and it runs 30 beyond the
  // city on each side.
  return ShapeBuilder()
      .box({0, -0.25f, 0}, {kCityHalfSize * 2 + 60, 0.5f, kCityHalfSize * 2 + 60}, kPaint, {},
           kConcrete)
      .build("city/ground");
}

MeshPtr makePark() {
  // Roads 52 apart and 12 wide leave blocks of 40, so the lawn keeps a margin of 1 all round. The
  // path's top at 0.19 shows above the grass at 0.16.
  return ShapeBuilder()
      .box({0, 0.08f, 0}, {kBlockSize - 2, 0.16f, kBlockSize - 2}, kPaint, {}, kGrass)
      .box({0, 0.1f, 0}, {2.5f, 0.18f, kBlockSize - 2}, kPaint, {},
           scaled(kConcrete, 1.1f))  // path
      .build("city/park");
}

MeshPtr makeTree() {
  // The parts overlap to hide the joins: the trunk ends at 2.4, the lower cone spans 2.0 to 5.6
  // and the upper one starts at 4.2.
  return ShapeBuilder()
      .cylinder({0, 1.2f, 0}, 0.25f, 2.4f, kPaint, {}, 6, kTrunk)
      .cone({0, 3.8f, 0}, 1.8f, 3.6f, kPaint, {}, 6, kFoliage)
      .cone({0, 5.4f, 0}, 1.3f, 2.4f, kPaint, {}, 6, scaled(kFoliage, 1.15f))
      .build("city/tree");
}

MeshPtr makeEffectRing() {
  ShapeBuilder b;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45.0f;
    // Each bar sits 2.2 from the centre and is turned a further 90 degrees, so its long side
    // follows the circle: at 0 degrees it is at +Z and lies along X.
    const float rad = a * platform::math::kDeg2Rad;
    b.box({std::sin(rad) * 2.2f, 0, std::cos(rad) * 2.2f}, {0.25f, 0.25f, 1.6f}, kGlow,
          {0, a + 90, 0});
  }
  return b.build("effect/ring");
}

MeshPtr makeBarricade() {
  // The two plates sit on the +Z face only, from 0.30 to 0.32, just outside the block's surface at
  // 0.3.
  return ShapeBuilder()
      .box({0, 0.5f, 0}, {3.0f, 1.0f, 0.6f}, kPaint, {}, Color(0.62f, 0.6f, 0.56f))
      .box({-0.8f, 0.75f, 0.31f}, {0.5f, 0.3f, 0.02f}, kPaint, {}, Color(0.9f, 0.45f, 0.1f))
      .box({0.8f, 0.75f, 0.31f}, {0.5f, 0.3f, 0.02f}, kPaint, {}, Color(0.9f, 0.45f, 0.1f))
      .build("city/barricade");
}

// The progress pointer may be null, in which case nothing is reported. The fractions must keep
// rising up to 1 if groups are added or moved.
Assets makeAssets(platform::LoadProgress* progress) {
  auto report = [&](float f) {
    if (progress) progress->report(f);
  };
  Assets a;
  a.robot = makeRobot();
  a.leopard = makeLeopard();
  a.bike = makeBike();
  a.helicopter = makeHelicopter();
  a.plane = makePlane();
  report(0.2f);
  a.enemyCar = makeEnemyCar();
  a.droid = makeDroid();
  a.humanoid = makeHumanoid();
  a.tank = makeTank();
  a.mech = makeMech();
  a.effectRing = makeEffectRing();
  a.barricade = makeBarricade();
  report(0.4f);
  // Each row is width, depth and height, and the buildings list keeps this order.
  const float sizes[][3] = {{16, 16, 12}, {18, 14, 20}, {20, 20, 28}, {14, 14, 36},
                            {22, 18, 44}, {16, 16, 52}, {18, 18, 60}, {26, 12, 16}};
  int k = 0;
  for (const auto& s : sizes) {
    a.buildings.push_back(makeBuilding(s[0], s[1], s[2], kWalls[k % std::size(kWalls)]));
    ++k;
  }
  report(0.7f);
  a.roads = makeRoads();
  a.ground = makeGround();
  a.park = makePark();
  a.tree = makeTree();
  report(1.0f);
  return a;
}

// One flag guards the pointer for both functions below. Setting the pointer anywhere else would
// bypass that guard.
std::once_flag made;
std::unique_ptr<Assets> shared;

}  // namespace

void prepare(platform::LoadProgress& progress) {
  // If another thread is already making the assets, this waits for it to finish. If making them
  // throws, the flag stays unset and the next call tries again.
  std::call_once(made, [&] { shared = std::make_unique<Assets>(makeAssets(&progress)); });
  // Needed when the assets already exist, because then makeAssets does not run and nothing else
  // reports completion.
  progress.report(1.0f);
}

const Assets& assets() {
  // Without an earlier prepare, the first caller builds everything here, on its own thread and
  // with no progress shown. The reference stays valid because the set is never replaced once made.
  std::call_once(made, [] { shared = std::make_unique<Assets>(makeAssets(nullptr)); });
  return *shared;
}

}  // namespace content::city
