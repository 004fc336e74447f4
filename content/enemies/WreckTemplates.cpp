/*
 * Keeps each kind's wreck as a table of boxes and turns the tables into templates whose builders
 * make the objects. A builder draws on one set of meshes and one of materials, both made on first
 * use and kept for the rest of the process. A table's first entry becomes the root and the others
 * its children, each with a box collider of the entry's size. The Kind value indexes the tables,
 * the meshes and the templates alike, so their order has to agree.
 */
#include "content/enemies/WreckTemplates.h"

#include <span>

#include "content/LowPoly.h"
#include "content/weapons/CombatLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace content::enemies {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Vector3;

// One part of a wreck: a box of `size` at `at` about the wreck's root (its own collider), drawn
// as a box or, for wheels, as a cylinder across it.
enum class Shape { Box, Wheel, Cylinder };
struct WreckPart {
  const char* name;
  // `size` is the full extent along each axis, not the half, and serves both the mesh and the
  // collider. A part whose `at.y` is half its height touches the ground: a wheel 0.8 high at 0.4
  // reaches down to 0.
  Vector3 at, size;
  Shape shape = Shape::Box;
};

// The root's own part comes first; the others become its children.
const WreckPart kCar[] = {{"chassis", {0, 0.6f, 0}, {1.9f, 0.7f, 4.4f}},
                          {"cabin", {0, 1.25f, -0.3f}, {1.7f, 0.55f, 2.1f}},
                          {"hood", {0, 1.0f, 1.6f}, {1.7f, 0.08f, 1.1f}},
                          {"wheel_0", {0.95f, 0.4f, 1.4f}, {0.3f, 0.8f, 0.8f}, Shape::Wheel},
                          {"wheel_1", {-0.95f, 0.4f, 1.4f}, {0.3f, 0.8f, 0.8f}, Shape::Wheel},
                          {"wheel_2", {0.95f, 0.4f, -1.4f}, {0.3f, 0.8f, 0.8f}, Shape::Wheel},
                          {"wheel_3", {-0.95f, 0.4f, -1.4f}, {0.3f, 0.8f, 0.8f}, Shape::Wheel}};
const WreckPart kDroid[] = {{"shell", {0, 1.6f, 0}, {1.5f, 1.0f, 1.5f}, Shape::Cylinder},
                            {"dome", {0, 2.3f, 0}, {1.3f, 0.4f, 1.3f}, Shape::Cylinder},
                            {"base", {0, 0.9f, 0}, {1.1f, 0.4f, 1.1f}, Shape::Cylinder},
                            {"fin_L", {-0.95f, 1.6f, 0}, {0.5f, 0.12f, 0.9f}},
                            {"fin_R", {0.95f, 1.6f, 0}, {0.5f, 0.12f, 0.9f}}};
const WreckPart kHumanoid[] = {{"torso", {0, 2.1f, 0}, {1.2f, 1.0f, 0.7f}},
                               {"head", {0, 2.85f, 0}, {0.5f, 0.45f, 0.5f}},
                               {"arm_L", {-0.8f, 1.9f, 0}, {0.35f, 1.3f, 0.4f}},
                               {"arm_R", {0.8f, 1.9f, 0}, {0.35f, 1.3f, 0.4f}},
                               {"leg_L", {-0.3f, 0.8f, 0}, {0.4f, 1.6f, 0.45f}},
                               {"leg_R", {0.3f, 0.8f, 0}, {0.4f, 1.6f, 0.45f}}};
const WreckPart kTank[] = {{"hull", {0, 0.9f, 0}, {3.0f, 0.8f, 6.4f}},
                           {"turret", {0, 1.75f, -0.4f}, {2.2f, 0.8f, 2.8f}},
                           {"gun", {0, 1.8f, 2.6f}, {0.28f, 0.28f, 3.6f}},
                           {"track_L", {-1.45f, 0.5f, 0}, {0.7f, 1.0f, 7.0f}},
                           {"track_R", {1.45f, 0.5f, 0}, {0.7f, 1.0f, 7.0f}}};
const WreckPart kMech[] = {{"body", {0, 2.4f, 0}, {2.0f, 1.1f, 1.6f}},
                           {"gun_L", {-1.2f, 2.5f, 0.3f}, {0.4f, 0.4f, 1.6f}},
                           {"gun_R", {1.2f, 2.5f, 0.3f}, {0.4f, 0.4f, 1.6f}},
                           {"leg_L", {-0.6f, 1.0f, -0.2f}, {0.4f, 2.0f, 0.5f}},
                           {"leg_R", {0.6f, 1.0f, -0.2f}, {0.4f, 2.0f, 0.5f}}};

// The spans only view the tables above, which have static storage, so the views stay valid for the
// whole run.
struct WreckKind {
  const char* name;
  std::span<const WreckPart> parts;
};
// By Kind.
const WreckKind kWrecks[KindCount] = {{"CarWreck", kCar},
                                      {"DroidWreck", kDroid},
                                      {"HumanoidWreck", kHumanoid},
                                      {"TankWreck", kTank},
                                      {"MechWreck", kMech}};

// `center`: where the part is drawn about its own object (the root's part about the root,
// which stands on the ground; every other part about its own centre).
platform::MeshPtr partMesh(const WreckPart& part, Vector3 center) {
  ShapeBuilder b;
  switch (part.shape) {
    case Shape::Box:
      b.box(center, part.size);
      break;
    case Shape::Wheel:
      // The radius comes from y and the width from x: a car wheel of {0.3, 0.8, 0.8} gets radius
      // 0.4 and width 0.3. z is not read here, so it has to equal y for the collider to fit the
      // wheel.
      b.cylinder(center, part.size.y * 0.5f, part.size.x, kDark, {0, 0, 90}, 8);
      break;
    case Shape::Cylinder:
      b.cylinder(center, part.size.x * 0.5f, part.size.y, kPaint, {0, 0, 0}, 8);
      break;
  }
  return b.build(std::string("wreck/") + part.name);
}

// Burnt paint and blackened rubber: the renderer chars them by their burn level.
const std::vector<MaterialPtr>& charred() {
  static const std::vector<MaterialPtr> set = [] {
    MaterialPtr paint = litMaterial("charred paint", Color(0.24f, 0.22f, 0.2f));
    paint->setFloat(platform::param::kBurnLevel, 0.8f);
    MaterialPtr rubber = litMaterial("charred rubber", Color(0.08f, 0.08f, 0.08f));
    rubber->setFloat(platform::param::kBurnLevel, 0.9f);
    MaterialPtr embers = glowMaterial("embers", Color(1.0f, 0.35f, 0.08f));
    return std::vector<MaterialPtr>{paint, rubber, embers, rubber};
  }();
  return set;
}

// The meshes of one kind's parts, made once per process.
const std::vector<platform::MeshPtr>& partMeshes(int kind) {
  static const std::array<std::vector<platform::MeshPtr>, KindCount> made = [] {
    std::array<std::vector<platform::MeshPtr>, KindCount> out;
    for (int k = 0; k < KindCount; ++k) {
      for (const WreckPart& part : kWrecks[k].parts) {
        // The root's mesh carries the part's offset because the root object itself stays at ground
        // level. A child's offset goes to its object instead; in the mesh as well it would count
        // twice, drawing the tank's turret at height 3.5 rather than 1.75.
        const bool root = &part == &kWrecks[k].parts.front();
        out[static_cast<size_t>(k)].push_back(partMesh(part, root ? part.at : Vector3(0)));
      }
    }
    return out;
  }();
  return made[static_cast<size_t>(kind)];
}

void solidPart(GameObject& o, const WreckPart& part) {
  o.setLayer(layers::kWrecks);
  o.addComponent<platform::BoxCollider>(part.size);
}

}  // namespace

WreckTemplates makeWreckTemplates() {
  WreckTemplates t;
  for (int k = 0; k < KindCount; ++k) {
    // `k` is captured by value because the builder can run after this loop has ended.
    t.kinds[static_cast<size_t>(k)] = {
        kWrecks[k].name, [k](platform::Scene& scene) {
          const WreckKind& kind = kWrecks[k];
          const std::vector<platform::MeshPtr>& parts = partMeshes(k);
          const WreckPart& first = kind.parts.front();
          GameObject* root = meshObject(scene, nullptr, kind.name, parts.front(), charred());
          solidPart(*root, first);
          // Raises the root's collider to where its mesh is drawn: the tank's hull box then spans
          // heights 0.5 to 1.3. It has to follow solidPart, which adds the component looked up
          // here.
          root->getComponent<platform::BoxCollider>()->setCenter(first.at);
          // Starts at 1 to pass over the root; `parts[i]` belongs to `kind.parts[i]` because
          // partMeshes fills its lists in table order.
          for (std::size_t i = 1; i < kind.parts.size(); ++i) {
            const WreckPart& part = kind.parts[i];
            GameObject* o =
                meshObject(scene, &root->transform(), part.name, parts[i], charred(), part.at);
            solidPart(*o, part);
          }
          return root;
        }};
  }
  return t;
}

// The pointers lead into this object's own array, in Kind order, so they hold only while this
// WreckTemplates lives; a copy of it has other addresses.
std::vector<const platform::Template*> WreckTemplates::all() const {
  std::vector<const platform::Template*> out;
  for (const platform::Template& t : kinds) out.push_back(&t);
  return out;
}

}  // namespace content::enemies
