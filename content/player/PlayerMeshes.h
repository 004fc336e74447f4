#pragma once
// The meshes of the player's forms and of the transformation effect, made once per process
// (the city's preparation makes them on the loader thread) and shared by every load.
#include "platform/render/Mesh.h"

namespace content::player {

struct PlayerMeshes {
  // The robot's parts, each about its own joint so animations can turn it.
  platform::MeshPtr torso, head, armLeft, armRight, legLeft, legRight;
  platform::MeshPtr leopardBody, leopardWheel, leopardTurret;
  platform::MeshPtr bikeBody, bikeWheel;
  platform::MeshPtr helicopterBody, helicopterRotor, helicopterTailRotor;
  platform::MeshPtr planeBody;
  platform::MeshPtr effectRing;
};

// Makes the meshes on first use; safe on the loader thread.
const PlayerMeshes& meshes();

}  // namespace content::player
