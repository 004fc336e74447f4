/*
 * Shapes the five enemy models from boxes, cylinders, cones and wedges, and keeps them for the
 * whole process. The first call to meshes() builds all five in one go, and later calls return the
 * same set. The models stand on y = 0 and face +z, except that the droid floats above the ground,
 * and the volumes and muzzles of the enemy table are matched to these measures.
 */
#include "content/enemies/EnemyMeshes.h"

#include "content/LowPoly.h"

namespace content::enemies {
namespace {

using platform::MeshPtr;

// Olive and gunmetal with red lamps: the paint slot takes the enemy's colour.
MeshPtr makeEnemyCar() {
  // The wheels are cylinders turned 90 degrees about z to lie across the car; with centre and
  // radius both 0.4 they just touch the ground.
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

// The lower cone is flipped to point down and spans 0.6 to 1.1, so the droid hangs 0.6 above its
// root.
MeshPtr makeDroid() {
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

// The gun is a cylinder laid along z, from 2.6 - 1.8 = 0.8, inside the turret, to 4.4, just short
// of the muzzle at 4.5.
MeshPtr makeTank() {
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

// Thighs and shins tilt opposite ways to form bent knees.
MeshPtr makeMech() {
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

// The order must follow the fields of EnemyMeshes: all are the same type, so a swap would compile
// and give enemies the wrong bodies.
EnemyMeshes makeMeshes() {
  return {makeEnemyCar(), makeDroid(), makeHumanoid(), makeTank(), makeMech()};
}

}  // namespace

const EnemyMeshes& meshes() {
  // The language runs this once even if two threads arrive together; the second waits.
  static const EnemyMeshes made = makeMeshes();
  return made;
}

}  // namespace content::enemies
