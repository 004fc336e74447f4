/*
 * Adds the working components to five forms that already exist as trees of named mesh parts, and
 * to the animated robot. equipForms is the one entry point: its loop gives each slot a nozzle, and
 * each slot but the robot's a box body; then one equip function per form adds what that form
 * needs, followed by its flight mover. Parts are found by name, so the names used here have to
 * match the part tables in FormTemplates.cpp. Animation controllers are built once and shared, and
 * one PaintSets serves all five forms.
 */
#include "content/player/FormAssemblies.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/LowPoly.h"
#include "content/Sounds.h"
#include "content/city/CityParts.h"
#include "content/player/PlayerForms.h"
#include "content/player/PlayerMeshes.h"
#include "packages/vehicle/VehicleController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Motion.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleBody.h"
#include "platform/render/MeshRenderer.h"
#include "player/AnimationController.h"
#include "player/BikeMaterial.h"
#include "player/BikeflyContrloler.h"
#include "player/Carflycontroler.h"
#include "player/Helicoptercontroler.h"
#include "player/JoyStickHandler.h"
#include "player/LeopardJoyStick.h"
#include "player/PlaneControler.h"
#include "player/Roboflycontroler.h"
#include "player/RobotMaterial.h"
#include "player/RotateController.h"
#include "player/SnakeMaterial.h"
#include "player/Tranformationplayer.h"
#include "player/Transformback_Tire.h"
#include "player/dssaas.h"
#include "player/dssaas11.h"
#include "player/rotation.h"
#include "player/rotation1.h"

namespace content::player {
namespace {

using platform::AnimatorController;
using platform::GameObject;
using platform::Vector3;
using Type = AnimatorController::ParameterType;

// Where each form shoots from, about its root (robot, leopard, bike, helicopter, plane).
constexpr Vector3 kNozzles[] = {
    {0, 3.0f, 1.0f}, {0, 1.8f, 2.6f}, {0, 1.0f, 1.2f}, {0, 1.0f, 2.6f}, {0, 1.2f, 5.6f}};

// The body each form collides with (centre, size): clear of the wheels, which carry none.
struct Body {
  Vector3 center, size;
  float mass;
};
// Entry 0 belongs to slot 1, the leopard, because the robot has a capsule instead. The centre's
// height less half the box's height gives the gap to the ground: 1.2 - 0.6 = 0.6 for the leopard,
// 1.2 - 1 = 0.2 for the helicopter.
constexpr Body kBodies[] = {{{0, 1.2f, 0}, {2.2f, 1.2f, 4.4f}, 800},
                            {{0, 0.9f, 0}, {0.5f, 0.8f, 1.8f}, 250},
                            {{0, 1.2f, -1}, {2, 2, 6}, 500},
                            {{0, 1.2f, 0}, {1.2f, 1.2f, 8}, 500}};

// The three robots' paint sets, from the one colour table the robot selection also uses.
struct PaintSets {
  std::vector<platform::MaterialPtr> red = city::makeMaterials(0).form;
  std::vector<platform::MaterialPtr> green = city::makeMaterials(1).form;
  std::vector<platform::MaterialPtr> yellow = city::makeMaterials(2).form;
};

// The part is stored unchecked, so a form that lacks it leaves head1 null.
void paint(::player::FormColours& colours, GameObject* part, const PaintSets& sets) {
  colours.head1 = part;
  colours.Red = sets.red;
  colours.Green = sets.green;
  colours.Yellow = sets.yellow;
}

// Null when the form has no part of that name; callers that add a component to a part test for
// this first.
GameObject* part(GameObject& form, const char* name) {
  platform::Transform* t = form.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

// Built on the first call and returned again by later ones, so its users share one controller.
std::shared_ptr<const AnimatorController> robotAnimation() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto walk = std::make_shared<platform::Motion>("walk", 0.8f, true);
    // Legs and arms swing against each other.
    for (const auto& [name, sign] : {std::pair{"leg_L", 1.0f}, std::pair{"leg_R", -1.0f},
                                     std::pair{"arm_L", -1.0f}, std::pair{"arm_R", 1.0f}}) {
      // Key times are fractions of the motion's 0.8 s. The left leg goes from 25 degrees to -25 at
      // 0.5, which is 0.4 s in, and is back at 25 at 1. The first and last keys are equal so that
      // the repeated stride has no jump.
      walk->addKeys(name, platform::kPoseRotation,
                    {platform::MotionKey::at(0, {}, {25 * sign, 0, 0}),
                     platform::MotionKey::at(0.5f, {}, {-25 * sign, 0, 0}),
                     platform::MotionKey::at(1, {}, {25 * sign, 0, 0})});
    }
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("flymode", Type::Bool);
    c->addParameter("horizontal", Type::Float);
    c->addParameter("vertical", Type::Float);
    c->addParameter("fireplay", Type::Bool);
    for (const char* t : {"go", "back", "left", "right"}) c->addParameter(t, Type::Trigger);
    const int idle = c->addState("idle");
    const int walking = c->addState("walk", walk);
    // Walking depends on vertical alone: 0.3 starts it, while 0.05 or a negative value ends it. At
    // exactly 0.1 neither condition holds and the current state stays.
    c->addTransition(idle, walking)
        .when("vertical", AnimatorController::ConditionMode::Greater, 0.1f)
        .duration(0.15f);
    c->addTransition(walking, idle)
        .when("vertical", AnimatorController::ConditionMode::Less, 0.1f)
        .duration(0.15f);
    return c;
  }();
  return controller;
}

// "start" folds the robot up over 1.5 s: arms in, knees up, the torso down onto them.
std::shared_ptr<const AnimatorController> foldUpAnimation() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto fold = std::make_shared<platform::Motion>("fold up", 1.5f, false);
    for (const auto& [name, bend] :
         {std::pair{"arm_L", Vector3(-80, 0, 30)}, std::pair{"arm_R", Vector3(-80, 0, -30)},
          std::pair{"leg_L", Vector3(-90, 0, 0)}, std::pair{"leg_R", Vector3(-90, 0, 0)}}) {
      // Each limb starts unrotated and ends at its bend; the arms' z angles have opposite signs so
      // that they fold as mirror images.
      fold->addKeys(name, platform::kPoseRotation,
                    {platform::MotionKey::at(0, {}, {}), platform::MotionKey::at(1, {}, bend)});
    }
    // The starting heights, 2.6 here and 3.6 for the head, repeat the robot's part table so that
    // the fold begins from the standing pose without a jump; change them together. The torso sinks
    // by 1.2 and the head by 1.3.
    fold->addKeys(
        "torso", platform::kPosePosition,
        {platform::MotionKey::at(0, {0, 2.6f, 0}), platform::MotionKey::at(1, {0, 1.4f, 0})});
    fold->addKeys(
        "head", platform::kPosePosition,
        {platform::MotionKey::at(0, {0, 3.6f, 0}), platform::MotionKey::at(1, {0, 2.3f, 0})});
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("start", Type::Bool);
    const int stand = c->addState("stand");
    const int folding = c->addState("fold up", fold);
    // The bool works as a switch: the robot stays folded while start is true, and clearing it
    // leads back to stand, ready for the next change.
    c->addTransition(stand, folding).when("start", AnimatorController::ConditionMode::If);
    c->addTransition(folding, stand).when("start", AnimatorController::ConditionMode::IfNot);
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> leopardAnimation() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // No transition joins the two states, so a switch between them has to come from outside the
    // controller.
    auto c = std::make_shared<AnimatorController>();
    c->addState("idle");
    c->addState("run", std::make_shared<platform::Motion>("run", 1.0f, true));
    return c;
  }();
  return controller;
}

platform::Rigidbody* body(GameObject& form, float mass) {
  auto* rb = form.addComponent<platform::Rigidbody>();
  rb->setMass(mass);
  return rb;
}

void equipRobot(GameObject& robot, const PaintSets& sets) {
  auto* capsule = robot.addComponent<platform::CapsuleCollider>(0.8f, 4.2f);
  // Half of the 4.2 height, which puts the capsule's lower end at the root, on the ground.
  capsule->setCenter({0, 2.1f, 0});
  // With X and Z frozen a push cannot tip the robot over, while it can still turn about the
  // vertical.
  body(robot, 80)->setConstraints(platform::Rigidbody::FreezeRotationX |
                                  platform::Rigidbody::FreezeRotationZ);
  robot.addComponent<platform::Animator>(robotAnimation());
  auto* steps = robot.addComponent<platform::AudioSource>();
  steps->playOnAwake = false;
  auto* handler = robot.addComponent<::player::JoyStickHandler>();
  handler->audio = steps;
  handler->footstepsound = sounds::footsteps();
  robot.addComponent<::player::AnimationController>();
  auto* colours = robot.addComponent<::player::RobotMaterial>();
  paint(*colours, part(robot, "head"), sets);
  // One extra per robot, shown for the robot chosen; listed from the last robot to the first.
  for (int i = 2; i >= 0; --i) {
    GameObject* extra = robot.scene().createObject("king" + std::to_string(i), &robot.transform());
    extra->setActive(false);
    // The list runs backwards: king[0] is "king2" and king[2] is "king0", so robot n is found at
    // index 2 - n.
    colours->king.push_back(extra);
  }
}

// The first half of the wheels counts as front: of four, 0 and 1 are front and 2 and 3 rear; of
// two, 0 is front and 1 rear. The part tables place the wheels in this same order.
platform::VehicleBody* vehicle(GameObject& form, int wheels) {
  auto* v = form.addComponent<platform::VehicleBody>();
  for (int i = 0; i < wheels; ++i) {
    const bool front = i < wheels / 2;
    // The last value equals the height of the wheel's centre in the part tables, 0.34 for the bike
    // and 0.42 for the leopard; keep the two in step.
    v->wheels.push_back({"wheel_" + std::to_string(i), front, !front, wheels == 2 ? 0.34f : 0.42f});
  }
  return v;
}

void equipLeopard(GameObject& leopard, const PaintSets& sets) {
  vehicle(leopard, 4);
  leopard.addComponent<packages::VehicleController>();
  if (GameObject* turret = part(leopard, "turret"))
    turret->addComponent<::player::RotateController>();
  leopard.addComponent<platform::Animator>(leopardAnimation());
  leopard.addComponent<::player::LeopardJoyStick>();
  paint(*leopard.addComponent<::player::SnakeMaterial>(), part(leopard, "body"), sets);
}

void equipBike(GameObject& bike, const PaintSets& sets) {
  platform::VehicleBody* v = vehicle(bike, 2);
  // Both wheels stand on the bike's centre line, so they give no support against falling sideways.
  bike.addComponent<packages::VehicleController>()->uprightAssist = true;
  for (const char* wheel : {"wheel_0", "wheel_1"}) {
    // Both tyres point to the one vehicle body on the bike's root.
    if (GameObject* w = part(bike, wheel))
      w->addComponent<::player::Transformback_Tire>()->bikeScript = v;
  }
  paint(*bike.addComponent<::player::BikeMaterial>(), part(bike, "body"), sets);
}

void equipHelicopter(GameObject& helicopter, const PaintSets& sets) {
  if (GameObject* rotor = part(helicopter, "rotor")) rotor->addComponent<::player::rotation1>();
  if (GameObject* tail = part(helicopter, "tail_rotor")) tail->addComponent<::player::rotation>();
  paint(*helicopter.addComponent<::player::dssaas>(), part(helicopter, "body"), sets);
}

// The plane's part table holds only a body, so the propeller is made here. It borrows the
// helicopter's tail rotor mesh and the materials the hull has at this moment, or an empty list
// when there is no hull or renderer. At z 5.3 it sits just behind the nozzle at 5.6.
void equipPlane(GameObject& plane, const PaintSets& sets) {
  GameObject* hull = part(plane, "body");
  const auto* hullLook = hull ? hull->getComponent<platform::MeshRenderer>() : nullptr;
  // A two-bladed propeller on the nose, turned so that its spin axis runs along the fuselage.
  GameObject* propeller =
      meshObject(plane.scene(), &plane.transform(), "propeller", meshes().helicopterTailRotor,
                 hullLook ? hullLook->sharedMaterials() : std::vector<platform::MaterialPtr>{},
                 {0, 1.2f, 5.3f}, {0, 90, 0});
  propeller->addComponent<::player::rotation>()->speed = 720;
  paint(*plane.addComponent<::player::dssaas11>(), hull, sets);
}

}  // namespace

// Call once per set of forms, since each call adds the components anew. The five slots and
// animrobot must be filled beforehand, in the order robot, leopard, bike, helicopter, plane.
void equipForms(Forms& forms) {
  for (std::size_t slot = 0; slot < forms.slots.size(); ++slot) {
    GameObject& form = *forms.slots[slot];
    GameObject* nozzle = form.scene().createObject("rocketnozzle", &form.transform());
    // The robot's 2 degree dip lowers its line of aim by about 0.35 for each 10 units ahead: from
    // height 3 to about 1.25 after 50.
    nozzle->transform().setLocalPosition(kNozzles[slot]);
    // The robot's nozzle is at shoulder height: a slight dip brings its rockets down onto a
    // car at the range the levels' enemies stand.
    if (slot == 0) nozzle->transform().setLocalEulerAngles({2, 0, 0});
    // equipRobot gives the robot its own collider and body; leaving here also keeps slot - 1 from
    // dropping below zero.
    if (slot == 0) continue;
    const Body& b = kBodies[slot - 1];
    form.addComponent<platform::BoxCollider>(b.size)->setCenter(b.center);
    platform::Rigidbody* rb = body(form, b.mass);
    // The air forms hover where a change leaves them.
    if (slot >= 3) rb->setUseGravity(false);
  }
  const PaintSets sets;
  equipRobot(*forms.slots[0], sets);
  forms.slots[0]->addComponent<::player::Roboflycontroler>();
  equipLeopard(*forms.slots[1], sets);
  forms.slots[1]->addComponent<::player::Carflycontroler>();
  equipBike(*forms.slots[2], sets);
  forms.slots[2]->addComponent<::player::BikeflyContrloler>();
  equipHelicopter(*forms.slots[3], sets);
  forms.slots[3]->addComponent<::player::Helicoptercontroler>();
  equipPlane(*forms.slots[4], sets);
  forms.slots[4]->addComponent<::player::PlaneControler>();

  // The animated robot comes from the robot template, so the fold finds its parts by the same
  // names. It gets no collider or body here, being there only to be seen.
  forms.animrobot->addComponent<platform::Animator>(foldUpAnimation());
  forms.animrobot->addComponent<::player::Tranformationplayer>();
}

}  // namespace content::player
