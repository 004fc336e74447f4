// The spawner: its cap on "Enemy" objects and its pace, where and how big its copies are, its
// hidden marker, and the refusal of a template whose copies would never count toward the cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/SetupCheck.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/weapons/CombatWorld.h"
#include "weapons/Spawner.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::Vector3;
using platform::test::RuntimeFixture;

// A template of an enemy car that records every copy it makes.
platform::Template recordingTemplate(
    const std::shared_ptr<std::vector<platform::Ref<GameObject>>>& made,
    const std::string& tag = "Enemy") {
  return {"Enemy car",
          [made, tag](platform::Scene& s) {
            GameObject* car = s.createObject("Enemy car");
            car->setTag(tag);
            made->push_back(car);
            return car;
          },
          tag};
}

struct SpawnRig {
  CombatWorld w;
  Spawner* spawner = nullptr;
  std::shared_ptr<std::vector<platform::Ref<GameObject>>> made =
      std::make_shared<std::vector<platform::Ref<GameObject>>>();
  std::vector<GameObject*> present;  // "Enemy" objects of the scene as built

  SpawnRig(int enemies, float cap, float timeSpawn) {
    w.build([&](platform::Scene& s) {
      spawner = RuntimeFixture::object(s, "Spawner", {0, 0, 0})->addComponent<Spawner>();
      spawner->ObjectSpawn = recordingTemplate(made);
      spawner->ObjectCount = cap;
      spawner->TimeSpawn = timeSpawn;
      spawner->Radiun = 4;
      for (int i = 0; i < enemies; ++i) {
        present.push_back(RuntimeFixture::object(s, "Parked", {0, 0, 0}));
        present.back()->setTag("Enemy");
      }
    });
  }
  size_t spawned() const { return made->size(); }
};

// Cap 3 with three alive: nothing; one removed: one more once TimeSpawn has passed since the
// last spawn, then nothing again.
TEST(Spawner, KeepsTheEnemiesToItsCapAtItsPace) {
  {
    SpawnRig full(3, 3, 1);
    full.w.run(2);
    EXPECT_EQ(full.spawned(), 0u);
    full.present[0]->destroy();
    full.w.frames(2);
    EXPECT_EQ(full.spawned(), 1u);
    full.w.run(3);
    EXPECT_EQ(full.spawned(), 1u);
  }
  SpawnRig short1(2, 3, 1);
  short1.w.run(1.1f);  // the first spawn once the clock has reached TimeSpawn
  ASSERT_EQ(short1.spawned(), 1u);
  const double first = short1.spawner->timeSpawnTemp;
  EXPECT_NEAR(first, 1.0, 0.03);
  short1.present[0]->destroy();
  short1.w.run(0.8f);
  EXPECT_EQ(short1.spawned(), 1u);
  short1.w.run(0.2f);
  EXPECT_EQ(short1.spawned(), 2u);
  EXPECT_GE(short1.spawner->timeSpawnTemp, first + 1);
}

TEST(Spawner, CopiesAppearTwentyUpInTheSquareAtAWholeSizeFromFiveToNineteen) {
  SpawnRig rig(0, 1e9f, 0);
  rig.spawner->transform().setPosition({10, 1, -5});
  rig.spawner->Radiun = 3;
  rig.w.frames(300);
  ASSERT_GE(rig.spawned(), 290u);
  std::set<int> xs, zs, sizes;
  for (const platform::Ref<GameObject>& copy : *rig.made) {
    const Vector3 p = copy->transform().position();
    const Vector3 scale = copy->transform().localScale();
    EXPECT_EQ(p.y, 21);
    EXPECT_EQ(copy->transform().rotation(), platform::math::identity());
    EXPECT_TRUE(scale.x == scale.y && scale.y == scale.z);
    xs.insert(static_cast<int>(p.x - 10));
    zs.insert(static_cast<int>(p.z + 5));
    sizes.insert(static_cast<int>(scale.x));
  }
  EXPECT_EQ(xs, (std::set<int>{-3, -2, -1, 0, 1, 2}));
  EXPECT_EQ(zs, (std::set<int>{-3, -2, -1, 0, 1, 2}));
  EXPECT_EQ(*sizes.begin(), 5);
  EXPECT_EQ(*sizes.rbegin(), 19);
  EXPECT_EQ(sizes.size(), 15u);
}

// With room asked for, a copy never comes down on what stands in the square (a post); a low lawn
// under the whole square is no obstacle, and a point that is not clear is drawn again at once.
TEST(Spawner, WithDropRoomACopyNeverLandsOnWhatStandsInTheSquare) {
  SpawnRig rig(0, 1e9f, 0);
  rig.spawner->Radiun = 3;
  rig.spawner->DropRoom = {1, 1, 1};
  platform::Scene& scene = rig.spawner->gameObject().scene();
  RuntimeFixture::object(scene, "Lawn", {0, 0.08f, 0})
      ->addComponent<platform::BoxCollider>(Vector3(20, 0.16f, 20));
  RuntimeFixture::object(scene, "Post", {2, 3, 2})
      ->addComponent<platform::BoxCollider>(Vector3(1, 6, 1));
  rig.w.frames(400);
  std::set<std::pair<int, int>> spots;
  for (const platform::Ref<GameObject>& copy : *rig.made) {
    const Vector3 p = copy->transform().position();
    spots.insert({static_cast<int>(p.x), static_cast<int>(p.z)});
  }
  // 36 whole points in the square, of which the four round the post are blocked.
  EXPECT_EQ(spots.size(), 32u);
  for (const auto& [x, z] : spots) EXPECT_FALSE(x >= 1 && z >= 1) << x << ", " << z;
  EXPECT_GE(rig.spawned(), 300u);
}

TEST(Spawner, ItsMarkerIsHiddenInPlay) {
  CombatWorld w;
  platform::MeshRenderer* marker = nullptr;
  w.build([&](platform::Scene& s) {
    GameObject* o = RuntimeFixture::object(s, "Spawner", {0, 0, 0});
    marker = o->addComponent<platform::MeshRenderer>();
    o->addComponent<Spawner>();
  });
  w.frames(1);
  EXPECT_FALSE(marker->enabled());
}

// A template whose copies are not tagged "Enemy" would never reach the cap: the spawner is
// reported when its scene is built and spawns nothing; a template that says "Enemy" but builds
// something else is caught at its first copy. An unset template is no error.
TEST(Spawner, ATemplateNotTaggedEnemyIsRefused) {
  struct Case {
    const char* declared;  // the template's stated tag
    const char* built;     // the tag of the copies it builds
    bool set;
    int lines;
    size_t copies;
  } cases[] = {{"TrafficCar", "TrafficCar", true, 1, 0},
               {"", "Enemy", true, 1, 0},
               {"Enemy", "TrafficCar", true, 1, 1},
               {"", "", false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.declared + "\" building \"" + c.built + "\"");
    CombatWorld w;
    auto made = std::make_shared<std::vector<platform::Ref<GameObject>>>();
    Spawner* spawner = nullptr;
    w.build([&](platform::Scene& s) {
      spawner = RuntimeFixture::object(s, "Spawner", {0, 0, 0})->addComponent<Spawner>();
      if (c.set) {
        spawner->ObjectSpawn = recordingTemplate(made, c.built);
        spawner->ObjectSpawn.tag = c.declared;
      }
      spawner->ObjectCount = 3;
      spawner->TimeSpawn = 0;
    });
    platform::reportSetup(spawner->gameObject());  // as the scene's loading does
    w.frames(5);
    const std::string line = "set-up: Spawner: Spawner is missing ObjectSpawn tagged \"Enemy\"";
    EXPECT_EQ(w.log.count(line), c.lines);
    EXPECT_EQ(made->size(), c.copies);
  }
}

}  // namespace
}  // namespace gametest
