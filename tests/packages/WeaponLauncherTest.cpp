// The weapon launcher: salvoes at its own rate, the hook hearing the flash and every projectile,
// ammunition that runs out when it is set, and auto-fire while the player is in range.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "packages/weaponsystem/WeaponLauncher.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace packages {
namespace {

using platform::test::RuntimeFixture;

using platform::GameObject;
using platform::Vector3;
using Shot = WeaponLauncher::Shot;

// A launcher facing world +X (its muzzle a child half a unit ahead) that fires balls with a
// rigid body and no gravity, with a flash object, and a player form 100 units away.
struct Rig {
  RuntimeFixture world;
  WeaponLauncher* launcher = nullptr;
  GameObject* player = nullptr;
  std::vector<Shot> shots;
  std::vector<GameObject*> projectiles;

  Rig() {
    world.build([&](platform::Scene& s) {
      GameObject* gun = RuntimeFixture::object(s, "Launcher", {0, 5, 0});
      gun->transform().setEulerAngles({0, 90, 0});
      GameObject* muzzle = s.createObject("Muzzle", &gun->transform());
      muzzle->transform().setLocalPosition({0, 0, 0.5f});
      GameObject* flash = s.createObject("Flash", &gun->transform());
      flash->setActive(false);
      launcher = gun->addComponent<WeaponLauncher>();
      launcher->muzzle = muzzle;
      launcher->muzzleFlash = flash;
      launcher->projectile = {"Ball", [](platform::Scene& scene) {
                                GameObject* ball = scene.createObject("Ball");
                                ball->addComponent<platform::Rigidbody>()->setUseGravity(false);
                                return ball;
                              }};
      player = RuntimeFixture::object(s, "robot", {100, 5, 0});
      player->setTag("Player");
    });
    launcher->onShot = [this](WeaponLauncher&, Shot shot, GameObject* object) {
      shots.push_back(shot);
      if (shot == Shot::Projectile) projectiles.push_back(object);
    };
  }
  // Holds the trigger for `frames` frames: shoot twice a frame (two buttons held).
  void hold(int frames) {
    for (int i = 0; i < frames; ++i) {
      launcher->shoot();
      launcher->shoot();
      world.frames(1);
    }
  }
};

TEST(WeaponLauncher, HeldTriggerFiresAtTheLaunchersOwnRate) {
  struct Case {
    float fireRate;
    int salvoes;  // in one second of holding, 50 frames of 0.02 s
  } cases[] = {{5, 5}, {2, 2}, {1000, 50}, {0, 50}};  // beyond the frame rate: one a frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fireRate);
    Rig rig;
    rig.launcher->fireRate = c.fireRate;
    rig.hold(50);
    EXPECT_EQ(rig.projectiles.size(), static_cast<size_t>(c.salvoes));
  }
}

TEST(WeaponLauncher, TheHookHearsTheFlashThenEveryProjectileOfASalvo) {
  for (bool flash : {true, false}) {
    SCOPED_TRACE(flash ? "with a flash" : "without a flash");
    Rig rig;
    rig.launcher->projectilesPerSalvo = 3;
    rig.launcher->spread = 10;
    rig.launcher->muzzleSpeed = 40;
    if (!flash) rig.launcher->muzzleFlash = nullptr;
    EXPECT_TRUE(rig.launcher->shoot());
    EXPECT_FALSE(rig.launcher->shoot());  // not ready again yet
    std::vector<Shot> expected(3, Shot::Projectile);
    if (flash) expected.insert(expected.begin(), Shot::MuzzleFlash);
    EXPECT_EQ(rig.shots, expected);
    EXPECT_EQ(flash, rig.launcher->muzzleFlash && rig.launcher->muzzleFlash->activeSelf());
    for (GameObject* ball : rig.projectiles) {
      EXPECT_NEAR(glm::distance(ball->transform().position(), Vector3(0.5f, 5, 0)), 0, 1e-4f);
      const Vector3 v = ball->getComponent<platform::Rigidbody>()->velocity();
      EXPECT_NEAR(glm::length(v), 40, 1e-3f);
      EXPECT_GE(v.x / 40, std::cos(10.01f * platform::math::kDeg2Rad));  // inside the cone
    }
    rig.world.frames(5);
    EXPECT_FALSE(flash && rig.launcher->muzzleFlash->activeSelf());  // a moment only
  }
}

TEST(WeaponLauncher, SetAmmunitionRunsOutInfiniteDoesNot) {
  struct Case {
    int ammunition;
    size_t projectiles;  // after ten salvoes' worth of holding, three a salvo
  } cases[] = {{WeaponLauncher::kInfiniteAmmunition, 30}, {7, 7}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ammunition);
    Rig rig;
    rig.launcher->fireRate = 50;
    rig.launcher->projectilesPerSalvo = 3;
    rig.launcher->ammunition = c.ammunition;
    rig.hold(10);
    EXPECT_EQ(rig.projectiles.size(), c.projectiles);
    EXPECT_EQ(rig.launcher->ready(), c.ammunition < 0);
  }
}

TEST(WeaponLauncher, AutoFireShootsOnlyWhileThePlayerIsInRange) {
  Rig rig;
  rig.launcher->autoFire = true;
  rig.launcher->autoFireRange = 40;
  rig.launcher->fireRate = 50;
  struct Step {
    const char* name;
    Vector3 player;
    bool active;
    bool fires;
  } steps[] = {
      {"far away", {100, 5, 0}, true, false},
      {"just inside", {0, 5, -39}, true, true},
      {"inside but hidden (another form is current)", {10, 5, 0}, false, false},
      {"just outside", {41, 5, 0}, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    rig.player->transform().setPosition(step.player);
    rig.player->setActive(step.active);
    const size_t before = rig.projectiles.size();
    rig.world.frames(5);
    EXPECT_EQ(rig.projectiles.size() - before, step.fires ? 5u : 0u);
  }
}

}  // namespace
}  // namespace packages
