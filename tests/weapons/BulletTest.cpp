// The bullet: it creeps along its own forward axis in game time and goes after two seconds of
// real time, whatever the time scale.
#include <gtest/gtest.h>

#include "tests/weapons/CombatWorld.h"
#include "weapons/Bullet.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::Vector3;
using platform::test::RuntimeFixture;

TEST(Bullet, MovesInGameTimeAndGoesAfterTwoSecondsOfRealTime) {
  struct Case {
    float timeScale;
    float movedPerSecond;  // of real time
  } cases[] = {{1, 0.8f}, {0, 0}, {2, 1.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    CombatWorld w;
    w.build([](platform::Scene&) {});
    w.frames(1);  // the dialogs' start-up sets the scale to 1
    platform::Time::timeScale = c.timeScale;
    // Made while the game runs at this scale (a paused game included), facing world +X.
    GameObject* made = RuntimeFixture::object(w.world.engine.activeScene(), "Bullet", {0, 1, 0});
    made->transform().setEulerAngles({0, 90, 0});
    made->addComponent<Bullet>();
    platform::Ref<GameObject> bullet = made;
    w.run(1);
    ASSERT_TRUE(bullet.alive());
    EXPECT_NEAR(glm::distance(bullet->transform().position(), Vector3(c.movedPerSecond, 1, 0)), 0,
                0.02f);
    w.run(0.95f);
    EXPECT_TRUE(bullet.alive());
    w.run(0.1f);
    EXPECT_FALSE(bullet.alive());
  }
}

}  // namespace
}  // namespace gametest
