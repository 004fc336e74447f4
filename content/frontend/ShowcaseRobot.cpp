/*
 * Assembles a robot from scaled boxes and cylinders. Each piece becomes a transformed mesh part
 * with its own colour, and assemble merges the pieces of one body part into a single mesh on its
 * own object. The objects form a tree in which pelvis and turntable hang from the root, torso and
 * legs from the pelvis, and head and arms from the torso, so moving a part carries along what
 * hangs from it. Colours sit in the vertices, which lets all robots share one paint material; only
 * the visor is a separate mesh with its own unlit material.
 */
#include "content/frontend/ShowcaseRobot.h"

#include <memory>
#include <string>
#include <vector>

#include "content/player/RobotColors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content::frontend {
namespace {

using platform::Color;
using platform::Mesh;
using platform::Vector3;
namespace math = platform::math;

constexpr Color kJoint = player::kRobotJoints;
constexpr Color kSteel{0.55f, 0.57f, 0.60f, 1};
constexpr Color kVisor = player::kRobotVisor;

// Unit shapes, scaled per piece.
const Mesh& unitBox() {
  // Static because pieces keep a plain pointer to the mesh, which must stay valid for as long as
  // any piece is in use.
  static const std::shared_ptr<Mesh> mesh = Mesh::box(platform::vec::one);
  return *mesh;
}
const Mesh& unitCylinder() {
  // Radius 0.5 and height 1 fill a unit cube, so a piece's size reads as diameter, height,
  // diameter, just as a box's reads as width, height, depth.
  static const std::shared_ptr<Mesh> mesh = Mesh::cylinder(0.5f, 1, 10);
  return *mesh;
}

// One shape within a body part. Center is measured from that part's origin, not from the robot's,
// and `euler` is in degrees and may be left out for an upright piece.
struct Piece {
  const Mesh* shape;
  Vector3 center;
  Vector3 size;
  Color color;
  Vector3 euler{0};
};

Mesh::Part part(const Piece& p) {
  // Scale applies first, then rotation, then translation, so `size` is given along the shape's own
  // axes before it turns. A cylinder of height 0.3 turned 90 degrees about Z is therefore 0.3 long
  // along X.
  return {p.shape, math::trs(p.center, math::euler(p.euler), p.size), p.color, 0};
}

const platform::MaterialPtr& paintMaterial() {
  static const platform::MaterialPtr material = [] {
    auto m = std::make_shared<platform::Material>("robot/paint", platform::ShaderKind::Lit);
    m->setColor(Color::white());  // the colours live in the vertices
    return m;
  }();
  return material;
}

const platform::MaterialPtr& visorMaterial() {
  // Unlit, so the visor keeps its full colour whatever the scene's lighting.
  static const platform::MaterialPtr material = [] {
    auto m = std::make_shared<platform::Material>("robot/visor", platform::ShaderKind::Unlit);
    m->setColor(kVisor);
    m->setColor(platform::param::kEmissionColor, kVisor);
    return m;
  }();
  return material;
}

// A named part at `localPosition` under `parent`, drawn from its pieces (in the part's space).
platform::GameObject* assemble(platform::Scene& scene, platform::GameObject& parent,
                               const char* name, const Vector3& localPosition,
                               const std::vector<Piece>& pieces) {
  // The position is local, so it must be given relative to the parent part. The pieces then share
  // this object's transform and can't move separately.
  platform::GameObject* object = scene.createObject(name, &parent.transform());
  object->transform().setLocalPosition(localPosition);
  std::vector<Mesh::Part> parts;
  parts.reserve(pieces.size());
  for (const Piece& p : pieces) parts.push_back(part(p));
  object->addComponent<platform::MeshRenderer>(Mesh::combine(parts, std::string("robot/") + name),
                                               paintMaterial());
  return object;
}

// Scales the colour channels and keeps alpha, so a darker trim stays as opaque as the paint it
// comes from.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

Color robotColor(int colorSet) { return player::robotPaint(colorSet); }

// Heights add up along the tree: the pelvis is at 2.05, the torso 0.95 above it at 3.0, and the
// head another 1.05 up at 4.05. Raising the pelvis lifts the whole body but leaves the turntable
// where it is.
platform::GameObject* showcaseRobot(platform::Scene& scene, int colorSet, const Vector3& position,
                                    float yawDegrees) {
  const Color paint = robotColor(colorSet);
  const Color trim = shade(paint, 0.7f);
  const Mesh* box = &unitBox();
  const Mesh* cyl = &unitCylinder();

  platform::GameObject* root = scene.createObject("robot" + std::to_string(colorSet));
  root->transform().setPosition(position);
  // Yaw 0 faces −Z: the model is built facing −Z.
  root->transform().setRotation(math::euler(0, yawDegrees, 0));

  // The turntable under the feet.
  assemble(scene, *root, "turntable", Vector3(0, 0.1f, 0),
           {{cyl, Vector3(0), Vector3(3.2f, 0.2f, 3.2f), kJoint},
            {cyl, Vector3(0, 0.11f, 0), Vector3(2.9f, 0.02f, 2.9f), shade(kVisor, 0.6f)}});

  // The returned object is kept because the torso and both legs are attached to it.
  platform::GameObject* pelvis =
      assemble(scene, *root, "pelvis", Vector3(0, 2.05f, 0),
               {{box, Vector3(0), Vector3(1.1f, 0.45f, 0.7f), kJoint},
                {box, Vector3(0, -0.05f, -0.36f), Vector3(0.5f, 0.35f, 0.08f), trim}});

  platform::GameObject* torso = assemble(
      scene, *pelvis, "torso", Vector3(0, 0.95f, 0),
      {{box, Vector3(0, 0, 0), Vector3(1.5f, 1.2f, 0.85f), paint},
       {box, Vector3(0, 0.15f, -0.45f), Vector3(1.1f, 0.6f, 0.1f), trim},       // chest plate
       {box, Vector3(0, -0.45f, -0.44f), Vector3(0.7f, 0.25f, 0.05f), kSteel},  // vent
       {cyl, Vector3(-0.35f, 0.1f, 0.55f), Vector3(0.3f, 0.8f, 0.3f), kSteel},  // thrusters
       {cyl, Vector3(0.35f, 0.1f, 0.55f), Vector3(0.3f, 0.8f, 0.3f), kSteel},
       {cyl, Vector3(0, 0.72f, 0), Vector3(0.35f, 0.25f, 0.35f), kJoint}});  // neck

  platform::GameObject* head = assemble(
      scene, *torso, "head", Vector3(0, 1.05f, 0),
      {{box, Vector3(0), Vector3(0.62f, 0.5f, 0.6f), paint},
       {box, Vector3(0, -0.2f, -0.22f), Vector3(0.44f, 0.14f, 0.2f), kJoint},  // jaw
       {box, Vector3(-0.36f, 0, 0), Vector3(0.1f, 0.36f, 0.36f), kJoint},      // ear guards
       {box, Vector3(0.36f, 0, 0), Vector3(0.1f, 0.36f, 0.36f), kJoint},
       {box, Vector3(0.18f, 0.38f, 0.1f), Vector3(0.05f, 0.3f, 0.05f), kSteel}});  // antenna
  platform::GameObject* visor = scene.createObject("visor", &head->transform());
  // The head's front face is at z = −0.3. The visor is 0.04 deep around −0.31, so it reaches −0.33
  // and stands 0.03 proud, which keeps the two surfaces from coinciding.
  visor->transform().setLocalPosition(Vector3(0, 0.05f, -0.31f));
  visor->addComponent<platform::MeshRenderer>(Mesh::box(Vector3(0.5f, 0.13f, 0.04f)),
                                              visorMaterial());

  // Runs twice, with side −1 and 1. Multiplying the X offsets by `s` mirrors the limbs, and the
  // parts at negative X get the names ending in _l.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    // The shoulder joint is centred on the arm's origin, so rotating the arm turns it about the
    // shoulder. The other pieces, except the elbow's and shoulder's own turns, stay upright and
    // sit 0.2 further out, clear of the torso.
    platform::GameObject* arm = assemble(
        scene, *torso, side < 0 ? "arm_l" : "arm_r", Vector3(s * 0.95f, 0.35f, 0),
        {{cyl, Vector3(0), Vector3(0.45f, 0.3f, 0.45f), kJoint, Vector3(0, 0, 90)},  // shoulder
         {box, Vector3(s * 0.2f, 0.12f, 0), Vector3(0.6f, 0.35f, 0.7f), trim},       // pad
         {box, Vector3(s * 0.2f, -0.5f, 0), Vector3(0.36f, 0.75f, 0.4f), paint},     // upper arm
         {cyl, Vector3(s * 0.2f, -0.95f, 0), Vector3(0.34f, 0.3f, 0.34f), kJoint,
          Vector3(90, 0, 0)},
         {box, Vector3(s * 0.2f, -1.4f, -0.05f), Vector3(0.42f, 0.8f, 0.48f), paint},  // forearm
         {box, Vector3(s * 0.2f, -1.92f, -0.05f), Vector3(0.3f, 0.26f, 0.32f), kJoint}});  // fist
    (void)arm;
    // The legs hang from the pelvis, so a turning torso leaves them still. Each is centred 0.38
    // from the middle and a foot is 0.52 wide, which leaves 0.24 between the feet.
    assemble(scene, *pelvis, side < 0 ? "leg_l" : "leg_r", Vector3(s * 0.38f, -0.2f, 0),
             {{cyl, Vector3(0), Vector3(0.36f, 0.34f, 0.36f), kJoint, Vector3(0, 0, 90)},  // hip
              {box, Vector3(0, -0.5f, 0), Vector3(0.42f, 0.75f, 0.5f), paint},             // thigh
              {cyl, Vector3(0, -0.95f, 0), Vector3(0.36f, 0.4f, 0.36f), kJoint, Vector3(0, 0, 90)},
              {box, Vector3(0, -1.4f, 0.02f), Vector3(0.48f, 0.8f, 0.56f), paint},  // shin
              {box, Vector3(0, -1.3f, -0.3f), Vector3(0.36f, 0.5f, 0.08f), trim},   // knee plate
              {box, Vector3(0, -1.75f, -0.1f), Vector3(0.52f, 0.2f, 0.85f), kJoint}});  // foot
  }
  return root;
}

}  // namespace content::frontend
