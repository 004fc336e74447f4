// The city's form buttons: on the first mission's levels the helicopter and the plane carry a
// padlock, which lets a press through to its button (the controller then says why).
#include <gtest/gtest.h>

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

}  // namespace
