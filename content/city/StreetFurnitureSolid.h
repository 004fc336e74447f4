#pragma once
// The street furniture as one static collider: every lamp, sign, bench, bin, hydrant and bus
// stop of the plan stands as the few small boxes it is drawn around, merged into one triangle
// mesh, so that forms and wrecks meet them at the cost of one static object.
#include <memory>
#include <string_view>
#include <vector>

#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "content/city/PropMeshes.h"
#include "platform/physics/MeshCollider.h"

namespace content::city {

// The name of the object that holds the street furniture's collider.
inline constexpr std::string_view kStreetFurnitureName = "Street Furniture";

// The boxes a kind of prop stands as, about its foot, before it is turned.
const std::vector<Box>& propSolidBoxes(PropKind kind);

// The boxes of every prop, each turned and scaled as placed, in the city's axes.
std::shared_ptr<const platform::TriangleMesh> streetFurnitureSolid(
    const std::vector<PlacedThing>& props);

}  // namespace content::city
