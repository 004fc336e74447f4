#pragma once
// The meshes of the fight, made once per process (the city's preparation makes them on the
// loader thread): the player's rocket and rounds, the enemies' shells, the robot's four weapon
// models and the guard turret.
#include "platform/render/Mesh.h"

namespace content::weapons {

struct WeaponMeshes {
  platform::MeshPtr rocket, round, shell, missile, pellet, enemyShell;
  platform::MeshPtr gun, cannon, pod, scatter;  // the robot's weapon models, by weapon number
  platform::MeshPtr turretBase, turretHead;
};

// Makes the meshes on first use; safe on the loader thread.
const WeaponMeshes& meshes();

}  // namespace content::weapons
