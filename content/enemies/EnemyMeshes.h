#pragma once
// The meshes of the enemies that stand in each level, made once per process (the city's
// preparation makes them on the loader thread) and shared by every load.
#include "platform/render/Mesh.h"

namespace content::enemies {

struct EnemyMeshes {
  platform::MeshPtr car, droid, humanoid, tank, mech;
};

// Makes the meshes on first use; safe on the loader thread.
const EnemyMeshes& meshes();

}  // namespace content::enemies
