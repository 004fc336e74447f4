// The object pool: copies made once under the shared container, handed out inactive, a busy copy
// taken back with a warning when all are in use, and a container that outlives no scene.
#include <gtest/gtest.h>

#include "droids/projectiles/Projectile.h"
#include "droids/projectiles/SmallObjectPool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace {

using platform::GameObject;
using platform::Scene;
using platform::test::RuntimeFixture;

// Each test here builds an empty scene first, because a pool makes its copies in the current scene
// as it is constructed, and then takes the pool through Get, activation by the test and Destroy.
// The copies carry a Projectile, so flight state left on a reused copy is tested along with the
// handling of slots. This template lives 100 seconds, which keeps a copy from expiring during a
// test; the tests about expiry build a short-lived one of their own. The pools share one container
// object in the scene, so replacing the scene leaves an older pool with nothing to give.
platform::Template bolt() {
  return {"Bolt", [](Scene& s) {
            GameObject* o = s.createObject("Bolt");
            o->addComponent<Projectile>()->lifeTime = 100;
            return o;
          }};
}

TEST(SmallObjectPool, HandsOutInactiveCopiesAndWarnsWhenAllAreInUse) {
  RuntimeFixture world;
  world.build([](Scene&) {});
  SmallObjectPool pool(bolt(), 3);
  ASSERT_EQ(pool.size(), 3);
  GameObject& container = SmallObjectPool::container();
  EXPECT_EQ(container.name(), "_SmallObjectPoolContainer_");
  for (int i = 0; i < 3; ++i) {
    GameObject* copy = pool.pool[static_cast<size_t>(i)].get();
    EXPECT_EQ(copy->name(), "Bolt" + std::to_string(i));
    EXPECT_EQ(copy->transform().parent(), &container.transform());
    EXPECT_FALSE(copy->activeSelf());
  }

  // The capture starts after the pool is filled, so the check for an empty log covers the three
  // calls to Get alone.
  platform::LogCapture log;
  std::vector<GameObject*> handed;
  for (int i = 0; i < 3; ++i) {
    GameObject* copy = pool.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf()) << "the caller activates it";
    // Get leaves a copy inactive, so the test activates it to mark it as in use. Three active
    // copies are what pushes the fourth request into reuse.
    copy->setActive(true);
    handed.push_back(copy);
  }
  EXPECT_NE(handed[0], handed[1]);
  EXPECT_NE(handed[1], handed[2]);
  EXPECT_TRUE(log.lines().empty());

  world.frames(3);
  GameObject* fourth = pool.Get();
  EXPECT_TRUE(log.contains(
      "warning: Spawn of Bolt exceeds cache size of 3! Reusing already active object."));
  ASSERT_NE(fourth, nullptr);
  EXPECT_NE(std::find(handed.begin(), handed.end(), fourth), handed.end()) << "one in use";
  EXPECT_FALSE(fourth->activeSelf()) << "taken back before it is handed out";

  // A copy handed back frees its slot again.
  handed[1]->transform().setParent(nullptr);
  // The copy was moved to the scene root just before, so finding it under the container afterwards
  // shows that Destroy reparents it.
  pool.Destroy(handed[1]);
  EXPECT_EQ(handed[1]->transform().parent(), &container.transform());
  log.clear();
  // With this copy active again, handed[1] is the one inactive copy, so Get has a single free
  // choice and nothing to warn about. This relies on the fourth request having taken a copy other
  // than handed[1].
  fourth->setActive(true);
  EXPECT_EQ(pool.Get(), handed[1]);
  EXPECT_TRUE(log.lines().empty());
}

TEST(SmallObjectPool, ARecycledProjectileInFlightStartsAFreshFlight) {
  RuntimeFixture world;
  world.build([](Scene&) {});
  platform::Template shortLived = {"Bolt", [](Scene& s) {
                                     GameObject* o = s.createObject("Bolt");
                                     o->addComponent<Projectile>()->lifeTime = 0.5f;
                                     return o;
                                   }};
  // One slot forces the second Get to reuse the copy in flight.
  SmallObjectPool pool(shortLived, 1);
  GameObject* copy = pool.Get();
  copy->setActive(true);
  auto* shot = copy->getComponent<Projectile>();
  world.frames(20);  // 0.4 s into its life, 4 units out
  platform::LogCapture log;
  ASSERT_EQ(pool.Get(), copy);
  EXPECT_EQ(log.count("warning: Spawn of Bolt exceeds cache size of 1! Reusing already active "
                      "object."),
            1);
  copy->transform().setPosition({0, 0, 0});
  copy->setActive(true);
  // The clock moves only with frames, so the spawn time set on activation can be compared exactly.
  const double relaunched = platform::Time::time;
  EXPECT_EQ(shot->spawnTime, relaunched);
  EXPECT_EQ(shot->lifeDistance, 0);
  // Counted from the first launch this would be 40 × 0.02 = 0.8 s, past the 0.5 s life; counted
  // from the second it is 0.4 s.
  world.frames(20);
  EXPECT_FALSE(shot->collided) << "its life counts from the second launch";
  // Now 26 × 0.02 = 0.52 s into the second flight, just past its life.
  world.frames(6);
  EXPECT_TRUE(shot->collided);
}

TEST(SmallObjectPool, ARecycledExplodingCopyIsNotHandedBackByItsOldExplosion) {
  RuntimeFixture world;
  world.build([](Scene&) {});
  // A trail that nothing deactivates keeps the projectile exploding for five seconds.
  platform::Template lingering = {"Bolt", [](Scene& s) {
                                    GameObject* o = s.createObject("Bolt");
                                    GameObject* trail = s.createObject("Trail", &o->transform());
                                    auto* shot = o->addComponent<Projectile>();
                                    shot->lifeTime = 0.1f;
                                    shot->particleEffect = trail;
                                    return o;
                                  }};
  SmallObjectPool pool(lingering, 1);
  GameObject* copy = pool.Get();
  copy->setActive(true);
  auto* shot = copy->getComponent<Projectile>();
  world.frames(100);  // exploding since 0.1 s, two seconds in
  ASSERT_TRUE(shot->collided);
  ASSERT_EQ(pool.Get(), copy);
  // A long life keeps the second flight from ending by itself, so a collided or inactive copy
  // could come only from the old explosion.
  shot->lifeTime = 100;
  copy->setActive(true);
  world.frames(200);  // past the old explosion's five seconds
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(shot->collided);
}

TEST(SmallObjectPool, EmptyPoolsGiveNoneAndTheContainerIsMadeAgainAfterAReload) {
  RuntimeFixture world;
  world.build([](Scene&) {});
  EXPECT_EQ(SmallObjectPool(bolt(), 0).Get(), nullptr);
  EXPECT_EQ(SmallObjectPool().Get(), nullptr);
  EXPECT_EQ(SmallObjectPool(platform::Template{}, 3).Get(), nullptr);  // an empty template

  SmallObjectPool before(bolt(), 2);
  before.Clear();
  EXPECT_EQ(before.Get(), nullptr);

  SmallObjectPool old(bolt(), 2);
  world.build([](Scene&) {}, "next");
  EXPECT_EQ(old.Get(), nullptr) << "its copies went with their scene";
  // Asking the old pool for a copy does not bring the container back; making the next pool does.
  EXPECT_EQ(GameObject::find("_SmallObjectPoolContainer_"), nullptr);
  SmallObjectPool fresh(bolt(), 2);
  GameObject* container = GameObject::find("_SmallObjectPoolContainer_");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->scene().name(), "next");
  EXPECT_EQ(&SmallObjectPool::container(), container);
  GameObject* copy = fresh.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &container->transform());
}

}  // namespace
