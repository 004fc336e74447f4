// The city's form buttons: on the first mission's levels the helicopter and the plane carry a
// padlock, which lets a press through to its button (the controller then says why). The
// touch-steering area turns the leopard's turret.
#include <gtest/gtest.h>

#include <cmath>

#include "mission/RoboTransformControler_KP.h"
#include "player/RotateController.h"
#include "tests/frontend/ScreenFixture.h"

namespace {

struct AirLock {
  int level;
  bool locked;
};

class CityHud : public ::testing::TestWithParam<AirLock>, public fronttest::ScreenFixture {
 protected:
  CityHud() : ScreenFixture(content::registerScenes) {}
};

TEST_P(CityHud, FlyingFormsCarryAPadlockWhileLockedAndStillPress) {
  const AirLock& c = GetParam();
  content::selectLevel(c.level);
  open("The City 1");
  tap("Mission Canvas/Mission Dialog/Panel/Start Button");
  for (const char* form : {"Form Helicopter", "Form Plane", "Form Robot"}) {
    platform::GameObject* button = object(std::string("HUD/Game Controls/") + form);
    ASSERT_NE(button, nullptr);
    platform::Transform* lock = button->transform().find("Padlock");
    const bool flies = std::string(form) != "Form Robot";
    EXPECT_EQ(lock != nullptr, c.locked && flies) << form;
    if (!lock) continue;
    const platform::Vector2 at =
        platform::RectTransform::ensure(lock->gameObject()).screenRect().center();
    EXPECT_EQ(platform::UiSystem::buttonAt(at), button->getComponent<platform::Button>()) << form;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CityHud,
                         ::testing::Values(AirLock{0, true}, AirLock{4, true}, AirLock{5, false},
                                           AirLock{-1, false}),
                         [](const ::testing::TestParamInfo<AirLock>& info) {
                           return "Level" + std::to_string(info.param.level + 1);
                         });

class CityTouchSteer : public ::testing::Test, public fronttest::ScreenFixture {
 protected:
  CityTouchSteer() : ScreenFixture(content::registerScenes) {}
};

TEST_F(CityTouchSteer, DragsOnTheAreaTurnTheLeopardsTurretWhileItIsShown) {
  open("The City 1");
  tap("Mission Canvas/Mission Dialog/Panel/Start Button");
  seconds(5);  // the automatic change into the leopard has ended
  const auto* controls = platform::GameObject::findWithTag("controls");
  ASSERT_NE(controls, nullptr);
  const platform::GameObject* leopard =
      controls->getComponent<RoboTransformControler_KP>()->players[1];
  ASSERT_EQ(controls->getComponent<RoboTransformControler_KP>()->current_obj, leopard);
  const auto* turret = leopard->getComponentInChildren<player::RotateController>();
  ASSERT_NE(turret, nullptr);
  // The turret's yaw on the hull, which may be turning itself.
  auto aim = [&] {
    return std::fmod(
        turret->transform().eulerAngles().y - leopard->transform().eulerAngles().y + 360.0f,
        360.0f);
  };
  platform::GameObject* area = object("HUD/Game Controls/Touch Steer");
  ASSERT_TRUE(area->activeInHierarchy());
  const platform::Vector2 at = platform::RectTransform::ensure(*area).screenRect().center();
  auto drag = [&] {
    runtime->input().pointerDown(at);
    frame();
    runtime->input().pointerMove(at + platform::Vector2{40, 0});
    frame();
    runtime->input().pointerUp(at + platform::Vector2{40, 0});
    frame();
  };

  const float before = aim();
  drag();
  EXPECT_NEAR(aim(), before + 40 * fronttest::kDt * 10, 0.1f);
  area->setActive(false);  // as a change into the bike leaves it
  drag();
  EXPECT_NEAR(aim(), before + 40 * fronttest::kDt * 10, 0.1f);
}

}  // namespace
