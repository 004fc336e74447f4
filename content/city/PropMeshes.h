#pragma once
// The street furniture's meshes: lamps, signs, benches, bins, hydrants and bus stops. Each
// stands on the pavement in its own axes with its front (+Z) to the road.
#include "platform/render/Mesh.h"

namespace content::city {

enum PropKind : int { kLamp, kSign, kBench, kBin, kHydrant, kBusStop, kPropKinds };

// Made on first use; safe on the loader thread.
const platform::MeshPtr& propMesh(PropKind kind);

}  // namespace content::city
