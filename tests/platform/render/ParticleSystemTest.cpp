// Particle effects: alive while any particle (children included) lives, looping, emitting one,
// a fixed pool.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

// An explosion: a short fireball with a longer-lived smoke child, both one-shot bursts.
struct Explosion : ::testing::Test {
  Runtime runtime;
  Engine& engine = runtime.engine();
  ParticleSystem* fire = nullptr;
  ParticleSystem* smoke = nullptr;
  GameObject* root = nullptr;
  // Builds both effects inside the scene callback, so their settings are in place before the first
  // frame runs.
  void SetUp() override {
    engine.replaceActiveScene("t", 0, [&](Scene& s) {
      root = s.createObject("explosion");
      fire = root->addComponent<ParticleSystem>();
      smoke = s.createObject("smoke", &root->transform())->addComponent<ParticleSystem>();
      // With no looping and no steady rate, the burst is the only source of particles, which makes
      // the counts of 20 and 5 exact.
      for (ParticleSystem* ps : {fire, smoke}) {
        ps->looping = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0;
      }
      fire->burstCount = 20;
      fire->startLifetime = 0.5f;
      smoke->burstCount = 5;
      // Between 1 and 1.5 s, so smoke outlives the 0.5 s fire by at least half a second and there
      // is a time when only the child is alive.
      smoke->startLifetime = {1.0f, 1.5f};
    });
  }
};

}  // namespace

TEST_F(Explosion, AliveUntilTheLastChildParticleDies) {
  engine.frame(0.05f);
  EXPECT_EQ(fire->particleCount(), 20);
  EXPECT_EQ(smoke->particleCount(), 5);
  for (int i = 0; i < 10; ++i) engine.frame(0.05f);  // 0.55 s: the fireball is out
  EXPECT_EQ(fire->particleCount(), 0);
  EXPECT_FALSE(fire->isAlive(false));
  EXPECT_TRUE(fire->isAlive(true));                  // smoke still hangs in the air
  for (int i = 0; i < 20; ++i) engine.frame(0.05f);  // 1.55 s
  EXPECT_EQ(smoke->particleCount(), 0);
  EXPECT_FALSE(fire->isAlive());
  EXPECT_FALSE(fire->isPlaying());
}

TEST_F(Explosion, ADeactivatedChildHoldsNoParticles) {
  engine.frame(0.05f);
  for (int i = 0; i < 10; ++i) engine.frame(0.05f);
  // At 0.55 s the fire has none of its own particles left, so this holds only through the smoke.
  // It also shows that isAlive() without an argument includes children.
  ASSERT_TRUE(fire->isAlive());
  smoke->gameObject().setActive(false);
  EXPECT_FALSE(fire->isAlive());
}

TEST(ParticleSystem, LoopingEmitsUntilStoppedThenDrains) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  ParticleSystem* trail = nullptr;
  engine.replaceActiveScene("t", 0, [&](Scene& s) {
    trail = s.createObject("trail")->addComponent<ParticleSystem>();
    trail->rateOverTime = 50;
    trail->duration = 0.2f;
    trail->startLifetime = 0.3f;
  });
  for (int i = 0; i < 100; ++i) engine.frame(0.02f);  // 2 s, many cycles
  EXPECT_TRUE(trail->isPlaying());
  // 50 per second living 0.3 s each gives 15; the margin of 2 allows for births and deaths falling
  // on whole frames.
  EXPECT_NEAR(trail->particleCount(), 15, 2);  // rate × lifetime
  trail->looping = false;  // "stop looping": the current cycle ends, then it drains
  // Ten frames make 0.2 s, one full duration, so the running cycle must have ended. Its last
  // particles live 0.3 s and are still there; the 0.4 s that follow outlast them.
  for (int i = 0; i < 10; ++i) engine.frame(0.02f);
  EXPECT_FALSE(trail->isEmitting());
  EXPECT_TRUE(trail->isAlive());
  for (int i = 0; i < 20; ++i) engine.frame(0.02f);
  EXPECT_FALSE(trail->isAlive());
  // Looping was switched off above and has to be set again before play(), or only one cycle would
  // run.
  trail->looping = true;
  trail->play();
  engine.frame(0.1f);
  EXPECT_GT(trail->particleCount(), 0);
  trail->stop();
  EXPECT_TRUE(trail->isAlive());  // stopping leaves the living particles to die out
  // Unlike the plain stop() above, this call removes the living particles at once.
  trail->stop(true, true);
  EXPECT_FALSE(trail->isAlive());
}

TEST(ParticleSystem, EmitWorksStoppedAndThePoolIsCapped) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  ParticleSystem* shells = nullptr;
  engine.replaceActiveScene("t", 0, [&](Scene& s) {
    auto* o = s.createObject("muzzle");
    o->transform().setPosition({0, 2, 0});
    shells = o->addComponent<ParticleSystem>();
    // Keeps the system stopped, so every particle in this test comes from a call to emit.
    shells->playOnAwake = false;
    shells->maxParticles = 4;
    shells->startSpeed = 10;
    shells->coneAngle = 0;
    shells->gravityModifier = 1;
    shells->startColor = Color(1, 0.5f, 0, 1);
    shells->colorOverLifetime = Gradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    shells->sizeOverLifetime = Curve::linear(0, 1, 1, 0.5f);
    shells->startLifetime = 2;
  });
  EXPECT_FALSE(shells->isPlaying());
  shells->emit(1);
  EXPECT_EQ(shells->particleCount(), 1);
  EXPECT_TRUE(shells->isAlive());
  // One particle is alive and the pool holds 4, so only three of the ten requested are made.
  shells->emit(10);
  EXPECT_EQ(shells->particleCount(), 4);

  engine.frame(0.25f);
  engine.frame(0.25f);  // flies forward (+Z), falls, fades and shrinks on the way
  const Particle& p = shells->particles()[0];
  // Speed 10 for 0.5 s gives 5. The cone angle of 0 removes sideways spread, so the whole speed
  // goes along Z.
  EXPECT_NEAR(p.position.z, 5, 0.01f);
  EXPECT_LT(p.position.y, 2);
  // 0.5 s of a 2 s life is a quarter of the way: alpha falls from 1 to 0.75 and size from 1 to
  // 0.875. The gradient multiplies the start colour, so green stays at 0.5 under its white.
  EXPECT_NEAR(p.color.a, 0.75f, 0.01f);
  EXPECT_NEAR(p.color.g, 0.5f, 0.01f);
  EXPECT_NEAR(p.size, 0.875f, 0.01f);
}
