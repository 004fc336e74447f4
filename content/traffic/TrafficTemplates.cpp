#include "content/traffic/TrafficTemplates.h"

#include <cmath>
#include <string>

#include "content/LowPoly.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace content::traffic {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::MeshPtr;
using platform::Vector3;

// A saloon of 4.5 × 1.9 × 1.5 m: body, cabin with glass, lamps and wheels.
MeshPtr makeCar() {
  return ShapeBuilder()
      .box({0, 0.62f, 0}, {1.9f, 0.62f, 4.5f})
      .box({0, 1.18f, -0.25f}, {1.7f, 0.5f, 2.3f}, kGlass)
      .box({0, 1.45f, -0.25f}, {1.66f, 0.06f, 2.1f})  // roof
      .box({0.65f, 0.72f, 2.26f}, {0.36f, 0.14f, 0.04f}, kGlow)
      .box({-0.65f, 0.72f, 2.26f}, {0.36f, 0.14f, 0.04f}, kGlow)
      .cylinder({0.92f, 0.36f, 1.4f}, 0.36f, 0.26f, kDark, {0, 0, 90}, 8)
      .cylinder({-0.92f, 0.36f, 1.4f}, 0.36f, 0.26f, kDark, {0, 0, 90}, 8)
      .cylinder({0.92f, 0.36f, -1.4f}, 0.36f, 0.26f, kDark, {0, 0, 90}, 8)
      .cylinder({-0.92f, 0.36f, -1.4f}, 0.36f, 0.26f, kDark, {0, 0, 90}, 8)
      .build("traffic/car");
}

// A box truck of 8 m: cab in front, a tall cargo box behind.
MeshPtr makeTruck() {
  return ShapeBuilder()
      .box({0, 0.7f, 0}, {2.3f, 0.5f, 8.0f}, kDark)  // chassis
      .box({0, 1.55f, 2.9f}, {2.3f, 1.6f, 2.0f})     // cab
      .box({0, 1.95f, 3.95f}, {2.0f, 0.7f, 0.06f}, kGlass)
      .box({0, 2.05f, -1.0f}, {2.4f, 2.7f, 5.6f})  // cargo box
      .box({0.8f, 0.95f, 3.96f}, {0.3f, 0.14f, 0.04f}, kGlow)
      .box({-0.8f, 0.95f, 3.96f}, {0.3f, 0.14f, 0.04f}, kGlow)
      .cylinder({1.1f, 0.48f, 2.8f}, 0.48f, 0.34f, kDark, {0, 0, 90}, 8)
      .cylinder({-1.1f, 0.48f, 2.8f}, 0.48f, 0.34f, kDark, {0, 0, 90}, 8)
      .cylinder({1.1f, 0.48f, -2.6f}, 0.48f, 0.34f, kDark, {0, 0, 90}, 8)
      .cylinder({-1.1f, 0.48f, -2.6f}, 0.48f, 0.34f, kDark, {0, 0, 90}, 8)
      .build("traffic/truck");
}

struct TrafficMeshes {
  MeshPtr car = makeCar(), truck = makeTruck();
};
const TrafficMeshes& meshes() {
  static const TrafficMeshes made;
  return made;
}

// Civilian paint: white, blue, silver, and a dark red; never olive or gunmetal.
constexpr Color kCarColours[] = {
    {0.92f, 0.92f, 0.9f}, {0.18f, 0.36f, 0.7f}, {0.7f, 0.72f, 0.75f}, {0.55f, 0.1f, 0.12f}};
constexpr Color kTruckColours[] = {{0.94f, 0.94f, 0.92f}, {0.2f, 0.42f, 0.66f}};

std::vector<MaterialPtr> paintSet(const char* name, Color colour) {
  static const MaterialPtr tyres = litMaterial("traffic tyres", Color(0.1f, 0.1f, 0.1f));
  static const MaterialPtr lamps = glowMaterial("traffic lamps", Color(1.0f, 0.95f, 0.8f));
  static const MaterialPtr glass = litMaterial("traffic glass", Color(0.25f, 0.33f, 0.42f));
  return {litMaterial(name, colour), tyres, lamps, glass};
}

platform::Template vehicle(const std::string& name, MeshPtr TrafficMeshes::*mesh,
                           const std::vector<MaterialPtr>& paint, Vector3 center, Vector3 size) {
  return {name, [mesh, paint, center, size](platform::Scene& scene) {
            GameObject* o = meshObject(scene, nullptr, "TrafficCar", meshes().*mesh, paint);
            o->setTag("TrafficCar");
            o->addComponent<platform::BoxCollider>(size)->setCenter(center);
            return o;
          }};
}

// Where the levels start and look: no traffic stands there, so a level's first shots meet its
// enemies. Each entry is a road line and the span along it that stays clear.
struct ClearSpan {
  bool alongZ;  // the road runs along Z at x = line (else along X at z = line)
  float line, from, to;
};

}  // namespace

TrafficTemplates makeTrafficTemplates() {
  TrafficTemplates t;
  int i = 0;
  for (const Color& c : kCarColours) {
    t.cars.push_back(vehicle("TrafficCar" + std::to_string(i), &TrafficMeshes::car,
                             paintSet("traffic paint", c), {0, 0.75f, 0}, {1.9f, 1.5f, 4.5f}));
    ++i;
  }
  for (const Color& c : kTruckColours) {
    t.trucks.push_back(vehicle("TrafficTruck" + std::to_string(i), &TrafficMeshes::truck,
                               paintSet("traffic paint", c), {0, 1.7f, 0}, {2.4f, 3.4f, 8.0f}));
    ++i;
  }
  return t;
}

std::vector<const platform::Template*> TrafficTemplates::all() const {
  std::vector<const platform::Template*> out;
  for (const auto* list : {&cars, &trucks})
    for (const platform::Template& t : *list) out.push_back(&t);
  return out;
}

}  // namespace content::traffic
