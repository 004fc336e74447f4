// The kill work: each death report counts by the dead object's tag and leaves an explosion and a
// wreck whose parts fly apart and go after three seconds; a rocket wrecks the traffic cars it
// touches; the refresh six seconds after a shot or a kill shows the counter and wins the level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mission/RocketColisionChecker.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "state/GlobalScripts.h"
#include "tests/mission/MissionRig.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Ref;
using platform::Scene;
using platform::Vector3;

// The line expected after a win at level index 0, compared in full; kLine1 is the one for index 1.
constexpr const char* kLine0 = "恭喜你解锁了一个装甲机器人，继续下一关吧。";
constexpr const char* kLine1 = "恭喜你解锁了高级装甲车，继续下一关吧。";
// Written before the win, so finding it afterwards shows that no level line replaced it.
constexpr const char* kSceneLine = "scene line";

// One row of the wreck model. A parent must come earlier in the list, because the builder looks it
// up among the objects already made.
struct WreckPart {
  Vector3 local;
  int parent;  // index of an earlier part, -1 for the root
  bool active = true;
  float ownBodyMass = 0;  // > 0: the part brings its own body
};

// A wreck model: the root (part 0) and its parts, each named after the template.
const std::vector<WreckPart> kWreckParts = {
    {{0, 0, 0}, -1},          {{1, 0, 0}, 0}, {{0, 1, 0}, 1},
    {{0, 0, 2}, 0, false},  // a part switched off in the model stays with the root
    {{-1, 0, 0}, 0, true, 2},
};

// The builder captures the name by value because it runs later, when a wreck is spawned. The root
// takes the plain name and the others a number, as in "tankDummy part 2", so tests can tell
// templates and parts apart.
platform::Template wreckTemplate(const std::string& name) {
  return {name, [name](Scene& s) {
            std::vector<GameObject*> made;
            for (std::size_t i = 0; i < kWreckParts.size(); ++i) {
              const WreckPart& p = kWreckParts[i];
              GameObject* o = s.createObject(
                  i == 0 ? name : name + " part " + std::to_string(i),
                  p.parent < 0 ? nullptr : &made[static_cast<std::size_t>(p.parent)]->transform());
              // Each part carries the tag, so a search by tag finds an active wreck of any
              // template.
              o->setTag("Wreck");
              o->transform().setLocalPosition(p.local);
              o->setActive(p.active);
              if (p.ownBodyMass > 0) o->addComponent<platform::Rigidbody>()->setMass(p.ownBodyMass);
              made.push_back(o);
            }
            return made[0];
          }};
}

platform::Template explosionTemplate() {
  return {"explosion", [](Scene& s) {
            GameObject* o = s.createObject("Explosion");
            o->setTag("Explosion");
            return o;
          }};
}

// Gives each slot a template with its own name, so the wreck that appears shows which slot was
// used.
void equip(RocketColisionChecker& checker) {
  checker.bulletCarExplosion = explosionTemplate();
  checker.dummyCar = wreckTemplate("dummyCar");
  checker.dummydroid = wreckTemplate("dummydroid");
  checker.robotDummy = wreckTemplate("robotDummy");
  checker.tankDummy = wreckTemplate("tankDummy");
  checker.mechroboDummy = wreckTemplate("mechroboDummy");
}

class Kills : public MissionTest {
 protected:
  // Starts `level` and hands over to the player; the checker sits on the controller object.
  void play(int level) {
    startLevel(level);
    rig.intro->StartMission();
    run(0.1f);
    rig.controller->CancelInvoke();  // only the refreshes of shots and kills stay pending
    checker = rig.controller->gameObject().addComponent<RocketColisionChecker>();
    equip(*checker);
    completed = engine.activeScene().createObject("Completed")->addComponent<platform::Text>();
    completed->setText(kSceneLine);
    rig.controller->completed = completed;
  }

  GameObject* enemy(const std::string& tag, const Vector3& at = {5, 0, 5}, float yaw = 40) {
    GameObject* o = engine.activeScene().createObject("Enemy " + tag);
    o->setTag(tag);
    o->transform().setPosition(at);
    o->transform().setEulerAngles({0, yaw, 0});
    return o;
  }
  // Reports a fresh object each time, since a second report of the same one is not counted. It
  // runs no frame, so all the kills fall in one.
  void kill(int count, const std::string& tag = "Enemy") {
    for (int i = 0; i < count; ++i) checker->show_damgaecar(enemy(tag));
  }
  bool won() const { return rig.success->activeSelf(); }

  RocketColisionChecker* checker = nullptr;
  platform::Text* completed = nullptr;
};

// What becomes of the dead object: Removed is inactive at once and gone after the next frame,
// Deactivated is inactive but stays alive, Untouched stays active.
enum class Afterwards { Removed, Deactivated, Untouched };

struct KillCase {
  const char* tag;
  int counted;
  const char* line;   // null: none
  const char* wreck;  // null: none
  Afterwards dead;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << "tag " << c.tag; }

// A traffic car explodes and leaves the same wreck as an Enemy but adds nothing to the count.
const KillCase kKillTable[] = {
    {"Enemy", 1, "2", "dummyCar", Afterwards::Removed},
    {"tank", 1, "dets", "dummydroid", Afterwards::Removed},
    {"tank1", 1, "dets", "robotDummy", Afterwards::Removed},
    {"tank2", 1, "dets", "tankDummy", Afterwards::Removed},
    {"tank3", 1, "dets", "mechroboDummy", Afterwards::Removed},
    {"TrafficCar", 0, "3", "dummyCar", Afterwards::Deactivated},
    {"Player", 0, nullptr, nullptr, Afterwards::Untouched},
    {"Untagged", 0, nullptr, nullptr, Afterwards::Untouched},
};

class KillTable : public Kills, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTable, EachTagCountsExplodesAndWrecksAsListed) {
  const KillCase& c = GetParam();
  play(3);
  const Vector3 at{5, 0, 5};
  GameObject* dead = enemy(c.tag, at, 40);
  const Quaternion rotation = dead->transform().rotation();
  // The Ref can still be asked after the removal, when the raw pointer may no longer be used.
  const Ref<GameObject> deadRef = dead;
  log.clear();

  checker->show_damgaecar(dead);
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, c.counted);
  // Only the row's own line may appear, and once: tank expects "dets" 1 time and the other three 0
  // times. A null line stops at the && and expects 0 for all four.
  for (const char* line : {"1", "2", "3", "dets"})
    EXPECT_EQ(log.count(line), c.line && std::string(c.line) == line ? 1 : 0) << line;

  GameObject* explosion = GameObject::findWithTag("Explosion");
  // With no wreck expected the search goes by tag, so a wreck from any of the templates would fail
  // the test.
  GameObject* wreck = c.wreck ? GameObject::find(c.wreck) : GameObject::findWithTag("Wreck");
  if (c.wreck) {
    ASSERT_NE(explosion, nullptr);
    EXPECT_LT(glm::distance(explosion->transform().position(), at), 1e-4f);
    EXPECT_EQ(explosion->transform().rotation(), platform::math::identity());
    ASSERT_NE(wreck, nullptr);
    EXPECT_LT(glm::distance(wreck->transform().position(), at), 1e-4f);
    // A rotation times its own conjugate is the identity, so the difference is near zero when the
    // wreck has taken over the dead object's rotation.
    EXPECT_LT(glm::length(wreck->transform().rotation() * glm::conjugate(rotation) -
                          platform::math::identity()),
              1e-4f);
  } else {
    EXPECT_EQ(explosion, nullptr);
    EXPECT_EQ(wreck, nullptr);
  }

  // The object can still be read here, because a removal completes only in the next frame; until
  // then it is just inactive.
  EXPECT_EQ(dead->activeSelf(), c.dead == Afterwards::Untouched);
  frame();
  EXPECT_EQ(deadRef.alive(), c.dead != Afterwards::Removed);
}

INSTANTIATE_TEST_SUITE_P(ByTag, KillTable, ::testing::ValuesIn(kKillTable));

// Three objects get four reports; the repeat for tank1 adds neither a count nor an explosion, so
// both totals are 3.
TEST_F(Kills, SeveralKillsInOneFrameEachCountAndAReportedDeathCountsOnce) {
  play(3);  // target 4
  GameObject* first = enemy("tank1");
  checker->show_damgaecar(first);
  checker->show_damgaecar(first);  // reported again before its removal
  kill(1, "tank2");
  kill(1, "Enemy");
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 3);
  EXPECT_EQ(GameObject::countWithTag("Explosion"), 3u);
  EXPECT_NE(GameObject::find("robotDummy"), nullptr);
  EXPECT_NE(GameObject::find("tankDummy"), nullptr);
  EXPECT_NE(GameObject::find("dummyCar"), nullptr);
}

TEST_F(Kills, MissingTemplatesSkipTheirStepButTheKillCounts) {
  play(3);
  checker->bulletCarExplosion = {};
  checker->dummyCar = {};
  kill(1, "Enemy");
  kill(1, "TrafficCar");
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 1);
  EXPECT_EQ(GameObject::findWithTag("Explosion"), nullptr);
  EXPECT_EQ(GameObject::findWithTag("Wreck"), nullptr);
}

TEST_F(Kills, TheWreckFliesApartPartByPartAndIsGoneAfterThreeSeconds) {
  play(3);
  const Vector3 at{5, 2, -3};
  const float yaw = 90;
  const Quaternion rotation = platform::math::euler(0, yaw, 0);
  GameObject* tank = enemy("tank2", at, yaw);

  // Seeded right before the report and again before the checks, so the test draws the same numbers
  // as the checker did.
  platform::Random::seed(11);
  checker->show_damgaecar(tank);

  // The same draws, in the order the parts are pushed: the root first, then hierarchy order.
  platform::Random::seed(11);
  std::vector<Ref<GameObject>> flying;
  for (std::size_t i = 0; i < kWreckParts.size(); ++i) {
    SCOPED_TRACE("part " + std::to_string(i));
    const WreckPart& p = kWreckParts[i];
    GameObject* part =
        GameObject::find(i == 0 ? "tankDummy" : "tankDummy part " + std::to_string(i));
    // An inactive part gets no push and uses no random numbers; drawing for it here would shift
    // the values expected for part 4.
    if (!p.active) {
      // Not found among the active: it stays below the root and goes with it.
      ASSERT_EQ(part, nullptr);
      continue;
    }
    ASSERT_NE(part, nullptr);
    flying.push_back(part);
    EXPECT_EQ(part->transform().parent(), nullptr);
    Vector3 expected = at;
    // Sums the rotated offsets on the way up to the root: part 2 adds its own and that of part 1,
    // then stops at 0. No frame has run yet, so nothing has moved.
    for (int k = static_cast<int>(i); k > 0; k = kWreckParts[static_cast<std::size_t>(k)].parent)
      expected += platform::math::rotate(rotation, kWreckParts[static_cast<std::size_t>(k)].local);
    EXPECT_LT(glm::distance(part->transform().position(), expected), 1e-4f);

    std::vector<platform::Rigidbody*> bodies;
    part->getComponents(bodies);
    // Part 4 brings its own body and must be pushed through it, not get a second one; the others
    // are given one of mass 1.
    ASSERT_EQ(bodies.size(), 1u);
    const float mass = p.ownBodyMass > 0 ? p.ownBodyMass : 1;
    EXPECT_EQ(bodies[0]->mass(), mass);
    // Separate statements fix the order, x before z; as call arguments their order would be
    // unspecified. The push acts as an impulse, so it is divided by the mass: part 4 with mass 2
    // rises at 10 instead of 20.
    const float x = platform::Random::range(-10.0f, 10.0f);
    const float z = platform::Random::range(-10.0f, 10.0f);
    EXPECT_LT(glm::distance(bodies[0]->velocity(), Vector3(x, 20, z) / mass), 1e-3f);
  }
  ASSERT_EQ(flying.size(), 4u);
  // The search by name above finds only active objects, so the part that is switched off is
  // reached through the root, flying[0].
  const platform::Transform* hidden = flying[0]->transform().find("tankDummy part 3");
  ASSERT_NE(hidden, nullptr);
  const Ref<GameObject> hiddenRef = &hidden->gameObject();

  // The checks lie on both sides of three seconds: the parts are alive at 2.9 and gone at 3.1, the
  // hidden one together with the root that holds it.
  run(2.9f);
  for (const auto& part : flying) EXPECT_TRUE(part.alive());
  run(0.2f);
  for (const auto& part : flying) EXPECT_FALSE(part.alive());
  EXPECT_FALSE(hiddenRef.alive());
}

TEST_F(Kills, ARocketWrecksATrafficCarItTouchesAndFliesOn) {
  play(0);
  Scene& scene = engine.activeScene();
  const Vector3 carAt{0, 1, 30};
  GameObject* car = scene.createObject("Parked Car");
  car->setTag("TrafficCar");
  car->transform().setPosition(carAt);
  car->transform().setEulerAngles({0, 25, 0});
  car->addComponent<platform::BoxCollider>(Vector3(2, 2, 4));
  car->addComponent<platform::BoxCollider>(Vector3(2.2f, 1, 4));  // both touched at once
  GameObject* wall = scene.createObject("Enemy Wall");
  wall->setTag("Enemy");
  wall->transform().setPosition({10, 1, 30});
  wall->addComponent<platform::BoxCollider>(Vector3(2, 2, 4));

  // Each rocket carries its own equipped checker. Without gravity it keeps its height of 1, and at
  // 30 units per second it covers z 20 to about 50 in one second, past the objects at z 30.
  auto rocketAt = [&](const Vector3& from) {
    GameObject* rocket = scene.createObject("Rocket");
    rocket->transform().setPosition(from);
    rocket->addComponent<platform::SphereCollider>(0.2f);
    auto* body = rocket->addComponent<platform::Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity({0, 0, 30});
    equip(*rocket->addComponent<RocketColisionChecker>());
    return Ref<GameObject>(rocket);
  };
  const Ref<GameObject> first = rocketAt({0, 1, 20});
  const Ref<GameObject> second = rocketAt({10, 1, 20});
  log.clear();
  run(1);

  // One line for two touched boxes: the first contact wrecks the car and the second adds nothing.
  // A touch logs "1", while a traffic car reported as dead logs "3".
  EXPECT_EQ(log.count("1"), 1);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_TRUE(wall->activeSelf());
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 0);
  EXPECT_EQ(GameObject::countWithTag("Explosion"), 1u);
  EXPECT_TRUE(first.alive());
  EXPECT_TRUE(second.alive());
}

struct WinCase {
  int level;
  int kills;
  const char* counter;
  const char* line;
};

void PrintTo(const WinCase& c, std::ostream* os) {
  *os << "level index " << c.level << " with " << c.kills << " kills";
}

const WinCase kWins[] = {
    {0, 2, "2/2", kLine0},        {0, 3, "2/2", kLine0},  // never past the target
    {1, 3, "3/3", kLine1},        {2, 3, "3/3", "恭喜"}, {4, 3, "3/3", "恭喜"},
    {5, 20, "20/20", kSceneLine},  // the second mission keeps the scene's line
};

class Wins : public Kills, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Wins, TheRefreshSixSecondsAfterTheShotWinsWithTheLevelsLine) {
  const WinCase& c = GetParam();
  play(c.level);
  kill(c.kills);
  // The shot falls in the same frame as the kills, so the refreshes are due together at 6 seconds;
  // the checks at 5.9 and 6.1 bracket that moment.
  rig.controller->onfirewithweaponsystem();
  run(5.9f);
  EXPECT_FALSE(won());
  run(0.2f);
  EXPECT_TRUE(won());
  EXPECT_EQ(rig.counter->text(), c.counter);
  EXPECT_EQ(completed->text(), c.line);
}

INSTANTIATE_TEST_SUITE_P(ByLevel, Wins, ::testing::ValuesIn(kWins));

TEST_F(Kills, AKillWinsSixSecondsAfterItWithoutAnotherShot) {
  play(0);
  kill(1);
  run(6.1f);
  EXPECT_EQ(rig.counter->text(), "1/2");
  // This kill comes at 6.1 seconds, so its refresh is due at 12.1: the counter still reads 1/2 at
  // 12.0 and has changed by 12.2.
  kill(1);  // the kill that meets the target, and no shot after it
  run(5.9f);
  EXPECT_EQ(rig.counter->text(), "1/2");
  EXPECT_FALSE(won());
  run(0.2f);
  EXPECT_EQ(rig.counter->text(), "2/2");
  EXPECT_TRUE(won());
  EXPECT_EQ(completed->text(), kLine0);
}

TEST_F(Kills, BelowTheTargetTheRefreshOnlyShowsTheCounter) {
  play(1);  // target 3
  kill(2);
  rig.controller->onfirewithweaponsystem();
  run(6.1f);
  EXPECT_EQ(rig.counter->text(), "2/3");
  EXPECT_FALSE(won());
  EXPECT_EQ(completed->text(), kSceneLine);
}

TEST_F(Kills, AFrozenGameHoldsTheRefreshUntilItRunsAgain) {
  play(0);
  kill(2);
  platform::Time::timeScale = 0;
  // These 10 seconds of frames add nothing to the delay while the scale is 0, so the full six
  // seconds still lie ahead when it returns to 1.
  run(10);
  EXPECT_FALSE(won());
  platform::Time::timeScale = 1;
  run(5.9f);
  EXPECT_FALSE(won());
  run(0.2f);
  EXPECT_TRUE(won());
}

}  // namespace
}  // namespace gametest
