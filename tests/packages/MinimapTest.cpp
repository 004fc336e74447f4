// The minimap: a dot for every active enemy-tagged object within its radius of the followed form,
// placed by its offset in the form's heading, and none once the followed form is gone.
#include <gtest/gtest.h>

#include <vector>

#include "packages/minimap/Minimap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "tests/platform/ui/UiFixture.h"

namespace packages {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// A 210-unit map (dots of 10: 100 canvas units from the centre to a dot at the edge) of radius
// 50 following one of two forms, and objects around them.
struct Rig {
  platform::test::UiFixture ui;
  Minimap* map = nullptr;
  GameObject* robot = nullptr;
  GameObject* bike = nullptr;

  Rig() {
    ui.build([&](platform::Scene& s) {
      GameObject* canvas = ui.canvas(s, "Canvas");
      map = Minimap::create(s, &canvas->transform(), "Mapplayer", {1, 1}, {-20, -20}, 210);
      map->radius = 50;
      map->maxDots = 4;
      robot = s.createObject("robot");
      robot->transform().setPosition({10, 0, 10});
      bike = s.createObject("bike");
      bike->transform().setPosition({500, 0, 500});
      struct Placed {
        const char* tag;
        Vector3 at;
        bool active;
      } placed[] = {
          {"Enemy", {35, 3, 10}, true},   // 25 to the robot's right, a little higher
          {"tank", {10, 0, -30}, true},   // 40 behind it
          {"Enemy", {70, 0, 10}, true},   // 60 away: out of range
          {"Enemy", {15, 0, 10}, false},  // close but hidden
          {"Player", {12, 0, 10}, true},  // close but not an enemy
          {"Untagged", {10, 0, 12}, true},
      };
      for (const Placed& p : placed) {
        GameObject* o = s.createObject(p.tag);
        o->setTag(p.tag);
        o->transform().setPosition(p.at);
        o->setActive(p.active);
      }
    });
  }
  std::vector<Vector2> shown() const {
    std::vector<Vector2> at;
    for (int i = 0; i < map->shownDots(); ++i) {
      platform::Image* dot = map->dots()[static_cast<size_t>(i)].get();
      EXPECT_TRUE(dot->gameObject().activeInHierarchy());
      at.push_back(platform::RectTransform::ensure(dot->gameObject()).anchoredPosition);
    }
    for (size_t i = static_cast<size_t>(map->shownDots()); i < map->dots().size(); ++i)
      EXPECT_FALSE(map->dots()[i]->gameObject().activeSelf());
    return at;
  }
};

void expectDots(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << i;
  }
}

TEST(Minimap, ShowsADotForEveryActiveEnemyInRangeOfTheFollowedForm) {
  Rig rig;
  rig.ui.idle(1);
  EXPECT_EQ(rig.map->shownDots(), 0);  // following nothing yet

  rig.map->setFollowedTransform(&rig.robot->transform());
  rig.ui.idle(1);
  expectDots(rig.shown(), {{50, 0}, {0, -80}});

  rig.robot->transform().setEulerAngles({0, 90, 0});  // facing the first enemy: it is ahead
  rig.ui.idle(1);
  expectDots(rig.shown(), {{0, 50}, {80, 0}});  // and what was behind on its right

  rig.map->setFollowedTransform(&rig.bike->transform());  // the form changed, far away
  rig.ui.idle(1);
  expectDots(rig.shown(), {});

  rig.map->setFollowedTransform(&rig.robot->transform());
  rig.robot->destroy();
  rig.ui.idle(2);
  EXPECT_EQ(rig.map->followedTransform(), nullptr);
  expectDots(rig.shown(), {});
}

}  // namespace
}  // namespace packages
