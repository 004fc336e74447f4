// The player's five forms (placeholders until the form switching brings its own models), the
// animated robot, the transformation effects, and the five levels' content, targets and start
// points.
#include <string>

#include "content/CityAssets.h"
#include "content/CityParts.h"
#include "content/LowPoly.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::city {
namespace {

using platform::GameObject;
using platform::Vector3;

// Hangs six meshes under a new root, each placed at its joint. The root's origin is at the soles:
// a leg hangs from y 1.75 and its foot reaches 1.75 below the joint, so changing a leg mesh means
// changing this height too. buildForms calls it twice, for the player's robot and for Animrobot,
// and the two share meshes but not objects.
GameObject* robotModel(platform::Scene& scene, std::string_view name, const Materials& m) {
  const RobotParts& p = assets().robot;
  GameObject* root = scene.createObject(std::string(name));
  platform::Transform* t = &root->transform();
  meshObject(scene, t, "torso", p.torso, m.form, {0, 2.6f, 0});
  meshObject(scene, t, "head", p.head, m.form, {0, 3.6f, 0});
  meshObject(scene, t, "arm_L", p.armLeft, m.form, {-1.1f, 3.0f, 0});
  meshObject(scene, t, "arm_R", p.armRight, m.form, {1.1f, 3.0f, 0});
  meshObject(scene, t, "leg_L", p.legLeft, m.form, {-0.42f, 1.75f, 0});
  meshObject(scene, t, "leg_R", p.legRight, m.form, {0.42f, 1.75f, 0});
  return root;
}

// Reads only the body and the wheel from the parts; a turret or rotor has to be added by the
// caller. Wheels are named by their place in the list, wheel_0 first, so reordering the list
// renames them.
GameObject* wheeled(platform::Scene& scene, std::string_view name, const VehicleParts& p,
                    const Materials& m, std::initializer_list<Vector3> wheels) {
  GameObject* root = scene.createObject(std::string(name));
  meshObject(scene, &root->transform(), "body", p.body, m.form);
  int i = 0;
  for (const Vector3& at : wheels)
    meshObject(scene, &root->transform(), "wheel_" + std::to_string(i++), p.wheel, m.form, at);
  return root;
}

// One enemy placeholder, tagged as the kill table expects.
GameObject* enemy(platform::Scene& scene, platform::Transform& group, const platform::MeshPtr& mesh,
                  const std::vector<platform::MaterialPtr>& materials, const char* tag, Vector3 at,
                  float yaw) {
  // The tag doubles as the object's name, so enemies of one wave share both.
  GameObject* o = meshObject(scene, &group, tag, mesh, materials, at, {0, yaw, 0});
  o->setTag(tag);
  return o;
}

}  // namespace

// Fills the slots in the fixed order robot, leopard, bike, helicopter, plane. All five stand at
// the same position, so only one should be active at a time.
Forms buildForms(platform::Scene& scene, const Materials& m) {
  const Assets& a = assets();
  Forms f;

  GameObject* robot = robotModel(scene, "robot", m);
  robot->transform().setPosition(kRobotDefault.position);
  robot->transform().setEulerAngles({0, kRobotDefault.yaw, 0});
  robot->setTag("Player");
  // As a child of the robot this point moves and turns with it, staying 3 above its origin;
  // changeCam below has no parent and keeps its world position.
  f.robotCam = scene.createObject("RobotCam", &robot->transform());
  f.robotCam->transform().setLocalPosition({0, 3, 0});
  f.slots[0] = robot;

  // Each wheel's height equals its radius (0.42 here, 0.34 for the bike), so the tyres touch y 0.
  GameObject* leopard = wheeled(scene, "leopard", a.leopard, m,
                                {{0.95f, 0.42f, 1.45f},
                                 {-0.95f, 0.42f, 1.45f},
                                 {0.95f, 0.42f, -1.45f},
                                 {-0.95f, 0.42f, -1.45f}});
  // The turret is 0.32 tall, so at 1.65 its foot is at 1.49, just inside the cabin roof at 1.51,
  // and no gap shows.
  meshObject(scene, &leopard->transform(), "turret", a.leopard.turret, m.form, {0, 1.65f, -0.2f});
  f.slots[1] = leopard;
  f.slots[2] = wheeled(scene, "bike", a.bike, m, {{0, 0.34f, 0.72f}, {0, 0.34f, -0.68f}});

  GameObject* heli = scene.createObject("helicopter");
  meshObject(scene, &heli->transform(), "body", a.helicopter.body, m.form);
  meshObject(scene, &heli->transform(), "rotor", a.helicopter.rotor, m.form, {0, 2.35f, 0.4f});
  meshObject(scene, &heli->transform(), "tail_rotor", a.helicopter.tailRotor, m.form,
             {0.25f, 1.65f, -4.6f});
  f.slots[3] = heli;

  GameObject* plane = scene.createObject("plane");
  meshObject(scene, &plane->transform(), "body", a.plane.body, m.form);
  f.slots[4] = plane;

  // Starts at 1 because slot 0, the robot, is already placed and tagged and has to stay active.
  for (size_t i = 1; i < f.slots.size(); ++i) {
    f.slots[i]->setTag("Player");
    f.slots[i]->transform().setPosition(kRobotDefault.position);
    f.slots[i]->setActive(false);  // the level starts in the robot form
  }

  f.animrobot = robotModel(scene, "Animrobot", m);
  f.animrobot->setActive(false);

  f.changeCam = scene.createObject("TransformationCam");
  f.changeCam->transform().setPosition(kRobotDefault.position + Vector3(0, 3, 0));

  // The second ring is turned 22.5 degrees, half the 45 between the ring's bars, and scaled to
  // 1.5, so its bars sit outside the gaps of the first.
  for (int i = 0; i < 2; ++i) {
    GameObject* effect =
        meshObject(scene, nullptr, "TransformEffect" + std::to_string(i), a.effectRing, m.effect,
                   kRobotDefault.position, {0, 22.5f * static_cast<float>(i), 0});
    effect->transform().setLocalScale(Vector3(1.0f + 0.5f * static_cast<float>(i)));
    effect->setActive(false);
    f.effects.push_back(effect);
  }
  return f;
}

// Builds one start marker, one set-dressing root and one target group per start point. The three
// lists are filled in step, so the same index means the same level in each. Roots and groups are
// left inactive.
LevelContent buildLevels(platform::Scene& scene, const Materials& m) {
  const Assets& a = assets();
  LevelContent out;
  GameObject* levels = scene.createObject("Levels");
  GameObject* starts = scene.createObject("Start Points");

  struct Wave {
    // These pointers borrow from the shared assets and from m, and are used only within this call.
    const platform::MeshPtr* mesh;
    const std::vector<platform::MaterialPtr>* materials;
    const char* tag;
    int count;
  };
  // The enemies each level's statement announces, as many as its kill target.
  const Wave waves[] = {{&a.enemyCar, &m.olive, "Enemy", 2},
                        {&a.droid, &m.gunmetal, "tank", 3},
                        {&a.humanoid, &m.gunmetal, "tank1", 3},
                        {&a.tank, &m.olive, "tank2", 4},
                        {&a.mech, &m.gunmetal, "tank3", 3}};

  // The index also picks the row of waves, so every start point needs a row there.
  for (int i = 0; i < static_cast<int>(kStartPoints.size()); ++i) {
    const Pose& pose = kStartPoints[static_cast<size_t>(i)];
    const platform::Quaternion turn = platform::math::euler(0, pose.yaw, 0);
    // With yaw 0, ahead is +Z and side is +X; all placing below is done along these two.
    const Vector3 ahead = turn * Vector3(0, 0, 1);
    const Vector3 side = turn * Vector3(1, 0, 0);

    GameObject* start = scene.createObject("Start " + std::to_string(i), &starts->transform());
    start->transform().setPosition(pose.position);
    start->transform().setEulerAngles({0, pose.yaw, 0});
    out.starts.push_back(start);

    // The level's own set dressing: road blocks across the street ahead.
    GameObject* root = scene.createObject("Level " + std::to_string(i), &levels->transform());
    // Offsets of -3.5, 0 and 3.5 with blocks 3 wide leave gaps of 0.5 and cover 10 of the road's
    // 12.
    for (int k = -1; k <= 1; ++k) {
      meshObject(scene, &root->transform(), "Barricade", a.barricade, m.city,
                 pose.position + ahead * 30.0f + side * (3.5f * static_cast<float>(k)),
                 {0, pose.yaw, 0});
    }
    root->setActive(false);
    out.roots.push_back(root);

    GameObject* group = scene.createObject("Targets " + std::to_string(i), &levels->transform());
    const Wave& wave = waves[i];
    for (int k = 0; k < wave.count; ++k) {
      // Alternates between -2.5 for even k and 2.5 for odd k, which staggers the enemies.
      const float lane = (static_cast<float>(k % 2) - 0.5f) * 5.0f;
      // Distances run 48, 60, 72 and so on, all beyond the road blocks at 30; a wave of four ends
      // at 84.
      const Vector3 at =
          pose.position + ahead * (48.0f + 12.0f * static_cast<float>(k)) + side * lane;
      // Adding 180 turns the enemy to face back towards the start point.
      enemy(scene, group->transform(), *wave.mesh, *wave.materials, wave.tag, at, pose.yaw + 180);
    }
    group->setActive(false);
    out.targets.push_back(group);
  }
  return out;
}

}  // namespace content::city
