// The player's health bar, always out of 100, and the death effect that plays once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "tests/weapons/CombatWorld.h"
#include "weapons/PlayerHealth.h"

namespace gametest {
namespace {

using platform::AudioEvent;
using platform::GameObject;
using platform::test::RuntimeFixture;

// A form with a health component, whose audio source and bar can be left out to check that it
// copes without them.
struct HealthRig {
  CombatWorld w;
  PlayerHealth* health = nullptr;
  platform::Image* bar = nullptr;
  // Shared with the particle template's builder, which the component holds, so the test and the
  // builder count on the same integer.
  std::shared_ptr<int> effects = std::make_shared<int>(0);

  explicit HealthRig(float maxHealth, bool withSource = true, bool withBar = true) {
    w.build([&](platform::Scene& s) {
      GameObject* form = RuntimeFixture::object(s, "robot", {2, 0, 1});
      if (withSource) form->addComponent<platform::AudioSource>()->playOnAwake = false;
      health = form->addComponent<PlayerHealth>();
      health->maxHealth = maxHealth;
      health->deathSound = CombatWorld::clip("death");
      health->particles = {"Sparks", [count = effects](platform::Scene& scene) {
                             ++*count;
                             return scene.createObject("Sparks");
                           }};
      if (withBar) {
        bar = s.createObject("Health bar")->addComponent<platform::Image>();
        health->healthProgress = bar;
      }
    });
    // The first frame lets the component take its starting health from maxHealth and draw the bar.
    w.frames(1);
  }
  int deathSounds() const { return w.audio.count("death", AudioEvent::Kind::OneShot); }
};

// The fill is health divided by 100, not by maxHealth: 50 gives 0.5 even though it is full health,
// and 250 is held at 1. Setting health to 30 gives 0.3 whatever the maximum.
TEST(PlayerHealth, TheBarShowsHealthOutOfAHundred) {
  struct Case {
    float maxHealth, fill;
  } cases[] = {{50, 0.5f}, {100, 1}, {250, 1}, {12.5f, 0.125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxHealth);
    HealthRig rig(c.maxHealth);
    EXPECT_FLOAT_EQ(rig.bar->fillAmount(), c.fill);
    rig.health->currentHealth = 30;
    rig.w.frames(1);
    EXPECT_FLOAT_EQ(rig.bar->fillAmount(), 0.3f);
    EXPECT_EQ(rig.deathSounds(), 0);
  }
}

// Health stays at or below zero for six frames and is written twice, yet one effect may appear, at
// the form's position. Without a source and a bar the effect must still appear, just silently.
TEST(PlayerHealth, TheDeathEffectPlaysOnce) {
  for (bool withSource : {true, false}) {
    SCOPED_TRACE(withSource ? "with its audio source" : "without an audio source");
    HealthRig rig(100, withSource, /*withBar=*/withSource);
    rig.health->currentHealth = -5;
    rig.w.frames(3);
    rig.health->currentHealth = 0;
    rig.w.frames(3);
    EXPECT_EQ(rig.deathSounds(), withSource ? 1 : 0);
    EXPECT_EQ(*rig.effects, 1);
    const GameObject* sparks = GameObject::find("Sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->transform().position(), platform::Vector3(2, 0, 1));
    EXPECT_FALSE(rig.health->explode);
  }
}

}  // namespace
}  // namespace gametest
