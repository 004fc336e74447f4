// The small effects: the clock and end modes of scripted animations, the spawn effect's single
// release and glow, and the clean-up of played particle effects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "droids/projectiles/ParticleSystemController.h"
#include "droids/projectiles/ScriptedAnimation.h"
#include "droids/projectiles/SpawnEffectController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace {

using platform::GameObject;
using platform::Scene;
using platform::test::RuntimeFixture;

// Records the normalised times it is handed and its hooks.
class Recorder : public ScriptedAnimation {
 public:
  std::vector<float> seen;
  int enables = 0;
  int disables = 0;

 protected:
  void onEnabled() override { ++enables; }
  void onDisabled() override { ++disables; }
  void UpdateAnimation(float t) override { seen.push_back(t); }
};

struct EndCase {
  OnAnimationEnd mode;
  float animationTime;
  bool enabledAfter;
  bool activeAfter;
  bool removedAfter;
  bool restarted;  // time back near 0
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << "mode " << static_cast<int>(c.mode) << ", " << c.animationTime << " s";
}

class EndModes : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndModes, PastTheEndItLoopsDisablesHidesRemovesOrCarriesOn) {
  const EndCase& c = GetParam();
  RuntimeFixture world;
  Recorder* fx = nullptr;
  world.build([&](Scene& s) {
    fx = s.createObject("Effect")->addComponent<Recorder>();
    fx->animationTime = c.animationTime;
    fx->onAnimationEnd = c.mode;
  });
  GameObject* object = &fx->gameObject();
  // 0.1 s runs out on the sixth frame of 0.02 s (normalised time 1.2); none ends on the first.
  const int frames = c.animationTime > 0 ? 6 : 1;
  world.frames(frames - 1);
  ASSERT_EQ(fx->seen.size(), static_cast<size_t>(frames - 1));
  EXPECT_TRUE(fx->enabled() && object->activeSelf()) << "still running before its end";
  const platform::Ref<GameObject> held = object;
  world.frames(1);
  if (c.removedAfter) {
    EXPECT_FALSE(held) << "removed at the end of the frame";
    return;
  }
  ASSERT_TRUE(held);
  ASSERT_FALSE(fx->seen.empty());
  for (float t : fx->seen) EXPECT_TRUE(std::isfinite(t) && t >= 0);
  EXPECT_GT(fx->seen.back(), c.animationTime > 0 ? 1.0f : 0.99f);
  EXPECT_EQ(fx->enabled(), c.enabledAfter);
  EXPECT_EQ(object->activeSelf(), c.activeAfter);
  EXPECT_EQ(fx->time == 0, c.restarted);
  EXPECT_EQ(fx->disables, c.enabledAfter && c.activeAfter ? 0 : 1);

  // Each enable starts the clock from 0.
  world.frames(1);
  object->setActive(false);
  object->setActive(true);
  fx->setEnabled(true);
  EXPECT_EQ(fx->time, 0);
  EXPECT_EQ(fx->enables, 2);
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedAnimation, EndModes,
    ::testing::Values(EndCase{OnAnimationEnd::Nothing, 0.1f, true, true, false, false},
                      EndCase{OnAnimationEnd::Loop, 0.1f, true, true, false, true},
                      EndCase{OnAnimationEnd::Disable, 0.1f, false, true, false, false},
                      EndCase{OnAnimationEnd::Hide, 0.1f, true, false, false, false},
                      EndCase{OnAnimationEnd::Remove, 0.1f, true, true, true, false},
                      // Without a length it ends on its first frame, never dividing by zero.
                      EndCase{OnAnimationEnd::Hide, 0, true, false, false, false},
                      EndCase{OnAnimationEnd::Loop, -1, true, true, false, true}));

TEST(SpawnEffectController, ReleasesOneObjectAtItsSpawnPointAndGlowsThroughOneSharedMaterial) {
  RuntimeFixture world;
  SpawnEffectController* fx = nullptr;
  GameObject* point = nullptr;
  platform::MeshRenderer* shell = nullptr;
  platform::MeshRenderer* ring = nullptr;
  int made = 0;
  auto asset = std::make_shared<platform::Material>("Glow", platform::ShaderKind::Additive);
  world.build([&](Scene& s) {
    GameObject* effect = RuntimeFixture::object(s, "Arrival", {5, 0, 0});
    shell = effect->addComponent<platform::MeshRenderer>(nullptr, asset);
    ring = s.createObject("Ring", &effect->transform())
               ->addComponent<platform::MeshRenderer>(nullptr, asset);
    point = RuntimeFixture::object(s, "Gate", {0, 0, 9});
    point->transform().setEulerAngles({0, 90, 0});
    fx = effect->addComponent<SpawnEffectController>();
    fx->animationTime = 0.2f;
    fx->onAnimationEnd = OnAnimationEnd::Loop;
    fx->spawnTime = 0.5f;
    fx->spawnPoint = &point->transform();
    fx->glowIntensity = platform::Gradient(platform::Color::black(), platform::Color::white());
    fx->spawn = {"Droid", [&made](Scene& s) {
                   ++made;
                   return s.createObject("Droid");
                 }};
  });
  ASSERT_NE(fx->material, nullptr);
  EXPECT_NE(fx->material, asset) << "a private instance, the asset untouched";
  EXPECT_EQ(shell->sharedMaterial(), fx->material);
  EXPECT_EQ(ring->sharedMaterial(), fx->material);
  EXPECT_EQ(fx->material->color(), platform::Color::black());

  world.frames(4);  // normalised 0.4
  EXPECT_EQ(made, 0);
  EXPECT_NEAR(fx->material->color().r, 0.4f, 0.01f);
  world.frames(2);  // 0.6: released
  ASSERT_EQ(made, 1);
  ASSERT_NE(fx->spawned(), nullptr);
  EXPECT_EQ(fx->spawned()->transform().position(), point->transform().position());
  EXPECT_NEAR(fx->spawned()->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(asset->color(), platform::Color::white()) << "the asset keeps its colour";

  // Loops, a re-enable and the released object's removal release nothing more.
  world.frames(30);
  fx->gameObject().setActive(false);
  fx->gameObject().setActive(true);
  fx->spawned()->destroy();
  world.frames(30);
  EXPECT_EQ(made, 1);
}

TEST(ParticleSystemController, OncePlayedOutItDeactivatesOrRemovesItsObject) {
  for (bool onlyDeactivate : {true, false}) {
    RuntimeFixture world;
    GameObject* effect = nullptr;
    platform::ParticleSystem* child = nullptr;
    world.build([&](Scene& s) {
      effect = s.createObject("Impact");
      auto* burst = effect->addComponent<platform::ParticleSystem>();
      burst->looping = false;
      burst->duration = 0.1f;
      burst->startLifetime = 0.2f;
      // A child that lives longer holds the whole effect.
      child =
          s.createObject("Sparks", &effect->transform())->addComponent<platform::ParticleSystem>();
      child->looping = false;
      child->duration = 0.1f;
      child->startLifetime = 1.2f;
      auto* cleanUp = effect->addComponent<ParticleSystemController>();
      cleanUp->OnlyDeactivate = onlyDeactivate;
    });
    // A removed object is freed: it is watched through a reference, never touched.
    const platform::Ref<GameObject> held(effect);
    world.frames(50);  // 1 s: the child's particles still live
    ASSERT_TRUE(held);
    EXPECT_TRUE(effect->activeSelf());
    world.frames(40);  // by 1.5 s the last particle has died and a check has come
    if (onlyDeactivate) {
      ASSERT_TRUE(held);
      EXPECT_FALSE(effect->activeSelf());
    } else {
      EXPECT_FALSE(held);
    }
  }
}

}  // namespace
