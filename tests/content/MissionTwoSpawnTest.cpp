// The second mission's city keeps its kills coming: the spawners over the squares drop cars
// until eight are about, never more, replace the cars that are killed, and every kill climbs
// the counter.
#include <algorithm>
#include <vector>

#include "mission/RoboTransformControler_KP.h"
#include "mission/RocketColisionChecker.h"
#include "mission/startmission.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tests/content/ContentFixture.h"
#include "weapons/Spawner.h"

namespace {

using platform::GameObject;

class MissionTwoSpawn : public contenttest::ContentTest {
 protected:
  static constexpr float kDt = 0.05f;

  // Runs `seconds` of play; every frame the cars about stay within every spawner's cap, and
  // cars not seen before are counted as spawned.
  void play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      engine.frame(kDt);
      GameObject::findGameObjectsWithTag(Spawner::kCountedTag, cars);
      ASSERT_LE(static_cast<float>(cars.size()), cap) << "after " << i << " frames";
      for (GameObject* car : cars) {
        const bool known = std::any_of(
            seen.begin(), seen.end(), [car](const auto& r) { return r.alive() && r.get() == car; });
        if (!known) {
          seen.emplace_back(car);
          ++spawned;
        }
      }
    }
  }

  // What a rocket does to `n` of the cars about.
  void kill(int n) {
    auto* checker = GameObject::findWithTag("controls")->getComponent<RocketColisionChecker>();
    GameObject::findGameObjectsWithTag(Spawner::kCountedTag, cars);
    ASSERT_GE(static_cast<int>(cars.size()), n);
    for (int k = 0; k < n; ++k) checker->show_damgaecar(cars[static_cast<std::size_t>(k)]);
  }

  std::string counter() const {
    const auto* controller =
        GameObject::findWithTag("controls")->getComponent<RoboTransformControler_KP>();
    return controller->TotalCarstext->text();
  }

  float cap = 0;
  int spawned = 0;
  std::vector<GameObject*> cars;
  std::vector<platform::Ref<GameObject>> seen;
};

TEST_F(MissionTwoSpawn, SpawnedCarsKeepComingUpToTheCapAndEveryKillCounts) {
  loadCity(5);
  std::vector<Spawner*> spawners;
  for (platform::Transform* t : GameObject::find("Mission 2")->transform().children())
    if (auto* s = t->gameObject().getComponent<Spawner>()) spawners.push_back(s);
  ASSERT_FALSE(spawners.empty());
  cap = spawners.front()->ObjectCount;
  for (const Spawner* s : spawners) EXPECT_EQ(s->ObjectCount, cap);
  GameObject::find("Intro")->getComponent<startmission>()->StartMission();

  // Every spawner drops at most one car a spawn interval until the cap is met.
  const float every = spawners.front()->TimeSpawn;
  play(every * (cap / static_cast<float>(spawners.size()) + 1));
  EXPECT_EQ(spawned, static_cast<int>(cap));
  play(every);
  EXPECT_EQ(spawned, static_cast<int>(cap)) << "none past the cap";

  // Two rounds of kills: each round is replaced within a spawn interval and shows on the counter.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    kill(3);
    play(every + 1);
    EXPECT_EQ(spawned, static_cast<int>(cap) + 3 * round);
    EXPECT_EQ(RoboTransformControler_KP::carshitcount, 3 * round);
    EXPECT_EQ(counter(), std::to_string(3 * round) + "/20");
  }
}

}  // namespace
