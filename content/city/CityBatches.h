#pragma once
// The static city merged into one mesh, so that it draws in one call and casts its shadows in
// one more: the ground, the roads, the park lawns, every building with its rooftop, every tree
// and piece of street furniture, and the far blocks on the horizon. At about 150,000 vertices
// the whole city draws no slower than in quarters culled apart, and in six calls fewer.
#include "platform/render/Mesh.h"

namespace content::city {

struct CityMeshes;

// Merges the city's plan, drawn with `pieces`, into one mesh (CityMeshes::staticCity).
platform::MeshPtr mergeCity(const CityMeshes& pieces);

}  // namespace content::city
