// The form colours and scenery helpers: which material list and extra part the chosen robot
// gives a form, how fast props, tyres and the sky turn, and the steps a missing part skips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/BikeMaterial.h"
#include "player/Lookat.h"
#include "player/RobotMaterial.h"
#include "player/SnakeMaterial.h"
#include "player/animationchecker.h"
#include "player/env.h"
#include "player/rotation.h"
#include "player/rotation1.h"
#include "player/skyboxrotation.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace player {
namespace {

using platform::GameObject;
using platform::MaterialPtr;
using platform::Vector3;

// Runs the player's small visual components in a real scene and checks what they leave on
// renderers, transforms, the sky material and the log. A test sets its preferences or render
// settings first, builds a scene whose components are wired by hand, then advances frames so that
// the components act. Lists supplies single-material lists whose names tell which one was applied.
// FormVisuals holds the preference store, log capture and world that the tests share, and undoes
// the global settings afterwards.
struct Lists {
  std::vector<MaterialPtr> authored{std::make_shared<platform::Material>("authored")};
  std::vector<MaterialPtr> red{std::make_shared<platform::Material>("red")};
  std::vector<MaterialPtr> green{std::make_shared<platform::Material>("green")};
  std::vector<MaterialPtr> yellow{std::make_shared<platform::Material>("yellow")};
  // A template because the robot, leopard and bike components are separate types that have these
  // three fields in common.
  template <class Colours>
  void give(Colours& c) const {
    c.Red = red;
    c.Green = green;
    c.Yellow = yellow;
  }
};

class FormVisuals : public ::testing::Test {
 protected:
  // Preferences are reached through a global, so the store has to be installed before a test sets
  // a value or a component reads one.
  FormVisuals() { platform::Prefs::install(&store); }
  // The body runs before the members are destroyed, so the global lets go of the store while it
  // still exists. The reset keeps a skybox set by one test from reaching the next.
  ~FormVisuals() override {
    platform::Prefs::install(nullptr);
    platform::RenderSettings::reset();
  }
  platform::MemoryPreferenceStore store;
  platform::LogCapture log;
  platform::test::RuntimeFixture world;
  Lists lists;
};

// Robots 0, 1 and 2 select red, green and yellow, and switch on extra 2 - robot, so the order of
// the extras is the reverse of the colours. Robot 7 matches no list: the authored material stays
// and all extras remain off.
TEST_F(FormVisuals, TheChosenRobotPaintsTheFormsAndSwitchesOnItsOwnExtra) {
  struct Case {
    int robot;
    const char* list;  // the material the robot and the leopard wear
    int king;          // the extra switched on, -1 none
  };
  for (Case c :
       {Case{0, "red", 2}, Case{1, "green", 1}, Case{2, "yellow", 0}, Case{7, "authored", -1}}) {
    SCOPED_TRACE("Robot " + std::to_string(c.robot));
    // Set before the scene is built, so the components find the choice whenever they first read
    // it.
    platform::Prefs::SetInt("Robot", c.robot);
    // Drops the messages of the previous case, which could otherwise satisfy the log checks below.
    log.clear();
    platform::SkinnedMeshRenderer *robotSkin = nullptr, *leopardSkin = nullptr;
    platform::MeshRenderer* bikeMesh = nullptr;
    std::vector<GameObject*> king;
    world.build([&](platform::Scene& s) {
      GameObject* robot = s.createObject("robot");
      GameObject* head = s.createObject("head1", &robot->transform());
      robotSkin = head->addComponent<platform::SkinnedMeshRenderer>(nullptr, lists.authored);
      auto* paint = robot->addComponent<RobotMaterial>();
      paint->head1 = head;
      lists.give(*paint);
      for (int i = 0; i < 3; ++i) {
        king.push_back(s.createObject("king" + std::to_string(i), &robot->transform()));
        // Starts switched off, so an extra found active afterwards was switched on by the
        // component.
        king.back()->setActive(false);
      }
      paint->king = king;

      GameObject* leopard = s.createObject("leopard");
      leopardSkin = leopard->addComponent<platform::SkinnedMeshRenderer>(nullptr, lists.authored);
      auto* snake = leopard->addComponent<SnakeMaterial>();
      // The leopard and the bike carry the renderer on the same object as the component, while the
      // robot's is on a child; head1 names the object to paint in either case.
      snake->head1 = leopard;
      lists.give(*snake);

      GameObject* bike = s.createObject("bike");
      bikeMesh = bike->addComponent<platform::MeshRenderer>(nullptr, lists.authored[0]);
      auto* bikePaint = bike->addComponent<BikeMaterial>();
      bikePaint->head1 = bike;
      lists.give(*bikePaint);
    });
    world.frames(1);
    EXPECT_EQ(robotSkin->sharedMaterials()[0]->name(), c.list);
    EXPECT_EQ(leopardSkin->sharedMaterials()[0]->name(), c.list);
    EXPECT_EQ(bikeMesh->sharedMaterials()[0]->name(), c.list) << "the bike follows \"Robot\"";
    // With king at -1 no index matches, so all three extras are required to be off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(king[static_cast<size_t>(i)]->activeSelf(), i == c.king);
    EXPECT_TRUE(log.contains("Robot = " + std::to_string(c.robot)));
    // This test never sets \"Bike\", so 0 is the value read for a missing key; the bike's colour
    // comes from \"Robot\" all the same.
    EXPECT_TRUE(log.contains("Bike = 0"));
  }
}

// Robot 0 would normally paint red and switch on extra 2, so the steps that need head1 and king
// are really asked for. The frames must pass without them, and the sign, which has no player to
// face, must keep its 30 degree turn.
TEST_F(FormVisuals, MissingPartsSkipTheirSteps) {
  platform::Prefs::SetInt("Robot", 0);
  Lookat* look = nullptr;
  world.build([&](platform::Scene& s) {
    GameObject* robot = s.createObject("robot");
    auto* paint = robot->addComponent<RobotMaterial>();  // no head1, no king
    lists.give(*paint);
    look = s.createObject("sign")->addComponent<Lookat>();
    look->transform().setEulerAngles({0, 30, 0});
  });
  world.frames(2);
  EXPECT_NEAR(look->transform().eulerAngles().y, 30, 1e-3f);
}

// Over 0.2 s a speed of 50 degrees per second gives 10 degrees; the opposite direction gives -10,
// which reads back as 350. The sign at the origin faces a player at 10, 0, 10, which is a yaw of
// 45.
TEST_F(FormVisuals, PropsSkyAndLookAtTurnAsTheyShould) {
  auto sky = platform::makeSkyMaterial();
  platform::RenderSettings::skybox = sky;
  rotation* prop = nullptr;
  rotation1* rotor = nullptr;
  Lookat* look = nullptr;
  GameObject* target = nullptr;
  world.build([&](platform::Scene& s) {
    prop = s.createObject("propeller")->addComponent<rotation>();
    rotor = s.createObject("rotor")->addComponent<rotation1>();
    s.createObject("sky")->addComponent<skyboxrotation>()->speed = 2;
    target = s.createObject("player");
    target->transform().setPosition({10, 0, 10});
    look = s.createObject("sign")->addComponent<Lookat>();
    look->player = target;
  });
  // The clock may not stand at zero here, so the long run below is measured from this point.
  const double startedAt = platform::Time::time;
  world.frames(10, 0.02f);  // 0.2 s
  EXPECT_NEAR(prop->transform().localEulerAngles().x, 10, 1e-2f) << "50°/s about its own x";
  EXPECT_NEAR(rotor->transform().localEulerAngles().y, 350, 1e-2f) << "50°/s the other way";
  EXPECT_NEAR(look->transform().eulerAngles().y, 45, 1e-2f);
  // The sky angle is speed times the total time, not the time since the scene was built. It is
  // read through the local pointer, so the component has to change the installed material itself.
  EXPECT_NEAR(sky->getFloat("_Rotation"), 2 * platform::Time::time, 1e-3f);
  while (platform::Time::time - startedAt < 10) world.frames(1, 0.1f);
  // Checked again after at least 10 s and with longer frames, to show that the angle still follows
  // the clock and does not depend on the frame length.
  EXPECT_NEAR(sky->getFloat("_Rotation"), 2 * platform::Time::time, 1e-3f);
}

// The component's speed field is a selector, not a speed: 0, 1 and 2 write 0, 1 and -1 to the
// parameter, and 3 leaves it alone.
TEST_F(FormVisuals, TheAnimationCheckerSetsRunspeedBySelector) {
  auto controller = std::make_shared<platform::AnimatorController>();
  controller->addParameter("runspeed", platform::AnimatorController::ParameterType::Float);
  controller->addState("run");
  struct Case {
    int selector;
    float runspeed;  // 0.5 before: 3 sets nothing
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, -1}, Case{3, 0.5f}}) {
    SCOPED_TRACE(c.selector);
    platform::Animator* anim = nullptr;
    world.build([&](platform::Scene& s) {
      GameObject* runner = s.createObject("runner");
      anim = runner->addComponent<platform::Animator>(controller);
      runner->addComponent<animationchecker>()->speed = c.selector;
    });
    // Set after the build and before the frames, so the component has the last word. As 0.5 is
    // none of the values it writes, an untouched parameter can be told from one set to 0.
    anim->setFloat("runspeed", 0.5f);
    world.frames(2);
    EXPECT_FLOAT_EQ(anim->getFloat("runspeed"), c.runspeed);
  }
}

TEST_F(FormVisuals, EnvDropsOneCopyAtItsPose) {
  int built = 0;
  // The factory counts its calls, which tells a single copy from one made every frame. The
  // component is given a pointer to this template, so it has to stay alive while the frames run.
  const platform::Template rock{"rock", [&](platform::Scene& s) {
                                  ++built;
                                  return s.createObject("rock");
                                }};
  env* drop = nullptr;
  world.build([&](platform::Scene& s) {
    drop = s.createObject("env")->addComponent<env>();
    drop->enver = &rock;
    drop->transform().setPosition({3, 4, 5});
  });
  // Three frames, so that a component dropping a copy on every update would be caught by the
  // count.
  world.frames(3);
  EXPECT_EQ(built, 1);
  // Fatal on failure, because the next line dereferences the object found.
  ASSERT_NE(platform::GameObject::find("rock"), nullptr);
  EXPECT_EQ(platform::GameObject::find("rock")->transform().position(), Vector3(3, 4, 5));
}

}  // namespace
}  // namespace player
