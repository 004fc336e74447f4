/*
 * Describes each form as a table of named parts and turns the tables into templates.
 * makeFormTemplates binds a table to a material set through assembled, whose stored function
 * builds a root object with one mesh child per row each time the template is instantiated. The
 * part names are a contract with FormAssemblies.cpp, which looks parts up by them.
 */
#include "content/player/FormTemplates.h"

#include <span>
#include <string>

#include "content/LowPoly.h"
#include "content/player/PlayerMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::player {
namespace {

using platform::MaterialPtr;
using platform::MeshPtr;
using platform::Vector3;

struct Part {
  const char* name;
  // A pointer to member, so a table names its mesh without needing the meshes to exist yet; the
  // mesh is fetched from meshes() when a form is built.
  MeshPtr PlayerMeshes::*mesh;
  Vector3 at;  // about the form's root, which stands on the ground
};

const Part kRobot[] = {{"torso", &PlayerMeshes::torso, {0, 2.6f, 0}},
                       {"head", &PlayerMeshes::head, {0, 3.6f, 0}},
                       {"arm_L", &PlayerMeshes::armLeft, {-1.1f, 3.0f, 0}},
                       {"arm_R", &PlayerMeshes::armRight, {1.1f, 3.0f, 0}},
                       {"leg_L", &PlayerMeshes::legLeft, {-0.42f, 1.75f, 0}},
                       {"leg_R", &PlayerMeshes::legRight, {0.42f, 1.75f, 0}}};
// Wheels are numbered front pair first, then rear, as the vehicle setup expects.
const Part kLeopard[] = {{"body", &PlayerMeshes::leopardBody, {0, 0, 0}},
                         {"wheel_0", &PlayerMeshes::leopardWheel, {0.95f, 0.42f, 1.45f}},
                         {"wheel_1", &PlayerMeshes::leopardWheel, {-0.95f, 0.42f, 1.45f}},
                         {"wheel_2", &PlayerMeshes::leopardWheel, {0.95f, 0.42f, -1.45f}},
                         {"wheel_3", &PlayerMeshes::leopardWheel, {-0.95f, 0.42f, -1.45f}},
                         {"turret", &PlayerMeshes::leopardTurret, {0, 1.65f, -0.2f}}};
const Part kBike[] = {{"body", &PlayerMeshes::bikeBody, {0, 0, 0}},
                      {"wheel_0", &PlayerMeshes::bikeWheel, {0, 0.34f, 0.72f}},
                      {"wheel_1", &PlayerMeshes::bikeWheel, {0, 0.34f, -0.68f}}};
const Part kHelicopter[] = {
    {"body", &PlayerMeshes::helicopterBody, {0, 0, 0}},
    {"rotor", &PlayerMeshes::helicopterRotor, {0, 2.35f, 0.4f}},
    {"tail_rotor", &PlayerMeshes::helicopterTailRotor, {0.25f, 1.65f, -4.6f}}};
const Part kPlane[] = {{"body", &PlayerMeshes::planeBody, {0, 0, 0}}};

platform::Template assembled(const char* name, std::span<const Part> parts,
                             const std::vector<MaterialPtr>& materials) {
  // The function outlives this call, so it copies the materials. The name and the span are only
  // views: they must refer to literals and tables that live as long as the program.
  return {name, [name, parts, materials](platform::Scene& scene) {
            const PlayerMeshes& m = meshes();
            platform::GameObject* root = scene.createObject(name);
            for (const Part& part : parts)
              meshObject(scene, &root->transform(), part.name, m.*part.mesh, materials, part.at);
            return root;
          }};
}

}  // namespace

FormTemplates makeFormTemplates(const std::vector<MaterialPtr>& paint,
                                const std::vector<MaterialPtr>& glow) {
  FormTemplates t;
  t.robot = assembled("robot", kRobot, paint);
  t.leopard = assembled("leopard", kLeopard, paint);
  t.bike = assembled("bike", kBike, paint);
  t.helicopter = assembled("helicopter", kHelicopter, paint);
  t.plane = assembled("plane", kPlane, paint);
  // Unlike the forms, the effect is a single mesh object with no parts below it.
  t.effect = {"TransformEffect", [glow](platform::Scene& scene) {
                return meshObject(scene, nullptr, "TransformEffect", meshes().effectRing, glow);
              }};
  return t;
}

// The pointers lead into this object, so they hold only while it lives and is not moved.
std::vector<const platform::Template*> FormTemplates::all() const {
  return {&robot, &leopard, &bike, &helicopter, &plane, &effect};
}

}  // namespace content::player
