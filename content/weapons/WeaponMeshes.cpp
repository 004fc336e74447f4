/*
 * Builds the meshes of the projectiles, the robot's weapon models and the turret, each from a few
 * primitives around its own origin. meshes() makes them all on its first call and then returns the
 * same set. Cylinders and cones stand along Y, so most are turned 90 degrees about X to point
 * along +Z.
 */
#include "content/weapons/WeaponMeshes.h"

#include "content/LowPoly.h"

namespace content::weapons {
namespace {

using platform::MeshPtr;

// Projectiles point along +Z, the way they fly.
MeshPtr makeRocket() {
  // The body ends at z 0.45, where the nose cone's base begins (0.6 - 0.15). Two flat boxes
  // crossed at the tail give four fins, each standing 0.13 out of the body.
  return ShapeBuilder()
      .cylinder({0, 0, 0}, 0.12f, 0.9f, kPaint, {90, 0, 0}, 8)
      .cone({0, 0, 0.6f}, 0.12f, 0.3f, kDark, {90, 0, 0}, 8)
      .box({0, 0, -0.4f}, {0.5f, 0.04f, 0.2f}, kDark)
      .box({0, 0, -0.4f}, {0.04f, 0.5f, 0.2f}, kDark)
      .cylinder({0, 0, -0.5f}, 0.08f, 0.06f, kGlow, {90, 0, 0}, 8)  // exhaust
      .build("weapons/rocket");
}

MeshPtr makeRound() {
  return ShapeBuilder().box({0, 0, 0}, {0.06f, 0.06f, 0.7f}, kGlow).build("weapons/round");
}

MeshPtr makeShell() {
  return ShapeBuilder()
      .cylinder({0, 0, 0}, 0.14f, 0.45f, kDark, {90, 0, 0}, 8)
      .cone({0, 0, 0.32f}, 0.14f, 0.2f, kGlow, {90, 0, 0}, 8)
      .build("weapons/shell");
}

MeshPtr makeMissile() {
  // A single flat box passes through the body here, so the missile has two fins.
  return ShapeBuilder()
      .cylinder({0, 0, 0}, 0.09f, 0.7f, kPaint, {90, 0, 0}, 8)
      .cone({0, 0, 0.45f}, 0.09f, 0.2f, kGlow, {90, 0, 0}, 6)
      .box({0, 0, -0.3f}, {0.34f, 0.03f, 0.14f}, kDark)
      .build("weapons/missile");
}

MeshPtr makePellet() {
  return ShapeBuilder().box({0, 0, 0}, {0.08f, 0.08f, 0.3f}, kGlow).build("weapons/pellet");
}

MeshPtr makeEnemyShell() {
  return ShapeBuilder().box({0, 0, 0}, {0.14f, 0.14f, 0.9f}, kGlow).build("weapons/enemy shell");
}

// The robot's weapon models sit on its right forearm, barrels along +Z.
MeshPtr makeGun() {
  // The barrels form a triangle and start at z 0.5, just inside the block's front at 0.55, so no
  // gap shows.
  return ShapeBuilder()
      .box({0, 0, 0.2f}, {0.3f, 0.32f, 0.7f}, kDark)
      .cylinder({0.07f, 0.05f, 0.8f}, 0.05f, 0.6f, kDark, {90, 0, 0}, 6)
      .cylinder({-0.07f, 0.05f, 0.8f}, 0.05f, 0.6f, kDark, {90, 0, 0}, 6)
      .cylinder({0, -0.07f, 0.8f}, 0.05f, 0.6f, kDark, {90, 0, 0}, 6)
      .build("weapons/gun");
}

MeshPtr makeCannon() {
  // The ring at the muzzle spans z 1.14 to 1.26 and is wider than the barrel, covering its end at
  // 1.2.
  return ShapeBuilder()
      .box({0, 0, 0.1f}, {0.42f, 0.42f, 0.6f})
      .cylinder({0, 0, 0.75f}, 0.13f, 0.9f, kDark, {90, 0, 0}, 8)
      .cylinder({0, 0, 1.2f}, 0.17f, 0.12f, kDark, {90, 0, 0}, 8)
      .build("weapons/cannon");
}

MeshPtr makePod() {
  return ShapeBuilder()
      .box({0, 0.05f, 0.2f}, {0.5f, 0.4f, 0.8f})
      .cylinder({0.12f, 0.05f, 0.62f}, 0.09f, 0.06f, kGlow, {90, 0, 0}, 8)
      .cylinder({-0.12f, 0.05f, 0.62f}, 0.09f, 0.06f, kGlow, {90, 0, 0}, 8)
      .build("weapons/pod");
}

MeshPtr makeScatter() {
  // The cone turns by -90 rather than 90 degrees, so its wide end faces forward and its tip points
  // back at the block.
  return ShapeBuilder()
      .box({0, 0, 0.15f}, {0.34f, 0.3f, 0.6f}, kDark)
      .cone({0, 0, 0.7f}, 0.2f, 0.5f, kDark, {-90, 0, 0}, 8)  // a flared muzzle
      .box({0, 0.22f, 0.1f}, {0.08f, 0.12f, 0.3f})
      .build("weapons/scatter");
}

MeshPtr makeTurretBase() {
  // The origin is at ground level: the post runs from 0 to 8 and the foot from 0 to 0.3.
  return ShapeBuilder()
      .cylinder({0, 4.0f, 0}, 0.35f, 8.0f, kDark, {0, 0, 0}, 8)
      .cylinder({0, 0.15f, 0}, 1.0f, 0.3f, kDark, {0, 0, 0}, 10)
      .build("weapons/turret base");
}

MeshPtr makeTurretHead() {
  // The origin is the middle of the box, so the head can turn in place on a post.
  return ShapeBuilder()
      .box({0, 0, 0}, {1.4f, 0.9f, 1.4f})
      .cylinder({0.3f, 0, 1.1f}, 0.1f, 1.2f, kDark, {90, 0, 0}, 6)
      .cylinder({-0.3f, 0, 1.1f}, 0.1f, 1.2f, kDark, {90, 0, 0}, 6)
      .box({0, 0.2f, 0.71f}, {0.5f, 0.12f, 0.04f}, kGlow)
      .build("weapons/turret head");
}

WeaponMeshes makeMeshes() {
  // These fill the fields of WeaponMeshes by position, so the order must match the struct's. Since
  // every maker returns the same type, a swapped pair would compile and show the wrong model.
  return {makeRocket(), makeRound(),      makeShell(),      makeMissile(),
          makePellet(), makeEnemyShell(), makeGun(),        makeCannon(),
          makePod(),    makeScatter(),    makeTurretBase(), makeTurretHead()};
}

}  // namespace

const WeaponMeshes& meshes() {
  // Initialised once, even when threads race for the first call.
  static const WeaponMeshes made = makeMeshes();
  return made;
}

}  // namespace content::weapons
