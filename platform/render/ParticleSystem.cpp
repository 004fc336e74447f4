/*
 * Runs a particle effect on the CPU. play() rewinds the cycle, then update() passes the frame's
 * delta to simulate(), which ages and moves the living before it spawns new ones. Live particles
 * fill the front of the pool, so setting count_ to zero is enough to clear them. Calls with
 * withChildren act here first, then on every system below in the hierarchy.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Particles draw from their own generator, so effects on screen do not shift the game's seeded
// random sequence.
uint32_t nextSeed() {
  static uint32_t counter = 0x9e3779b9u;
  counter += 0x6d2b79f5u;
  // The low bit keeps the seed nonzero: zero means unseeded to reservePool(), and xorshift could
  // never leave it.
  return counter | 1u;
}

float pick(const RandomRange& r, float u) { return r.min + (r.max - r.min) * u; }

}  // namespace

ParticleSystem::~ParticleSystem() { list_.remove(activeSlot_); }

template <class F>
void ParticleSystem::forEachChildSystem(F&& f) const {
  // Walks the hierarchy below without building a list, so the checks never allocate.
  struct Walk {
    static void below(const Transform& t, F& fn) {
      for (Transform* child : t.children()) {
        for (const auto& c : child->gameObject().components()) {
          if (c->destroyed()) continue;
          if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(*ps);
        }
        below(*child, fn);
      }
    }
  };
  Walk::below(transform(), f);
}

void ParticleSystem::play(bool withChildren) {
  reservePool();
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  burstDone_ = false;
  // The walk already reaches every depth, so children get false; true would restart deeper systems
  // repeatedly.
  if (withChildren) forEachChildSystem([](ParticleSystem& ps) { ps.play(false); });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  // Living particles still run out, since simulate() moves them before it looks at playing_.
  playing_ = false;
  if (clearParticles) count_ = 0;
  if (withChildren) {
    forEachChildSystem([clearParticles](ParticleSystem& ps) { ps.stop(false, clearParticles); });
  }
}

void ParticleSystem::clear(bool withChildren) {
  count_ = 0;
  if (withChildren) forEachChildSystem([](ParticleSystem& ps) { ps.clear(false); });
}

void ParticleSystem::emit(int count) {
  reservePool();
  for (int i = 0; i < count; ++i) spawn();
}

bool ParticleSystem::isEmitting() const { return playing_ && (looping || time_ < duration); }

bool ParticleSystem::isAlive(bool withChildren) const {
  if (count_ > 0 || isEmitting()) return true;
  if (!withChildren) return false;
  bool alive = false;
  forEachChildSystem([&alive](ParticleSystem& ps) { alive = alive || ps.isAlive(false); });
  return alive;
}

void ParticleSystem::reservePool() {
  if (seed_ == 0) seed_ = nextSeed();
  const auto size = static_cast<size_t>(std::max(0, maxParticles));
  // The pool only grows. A raised maxParticles takes effect at the next play(), emit() or enable,
  // and growing may move the array behind particles().
  if (pool_.size() < size) pool_.resize(size);
}

float ParticleSystem::random01() {
  // xorshift32
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::spawn() {
  if (count_ >= static_cast<int>(pool_.size())) return;  // the pool is full: the newest is dropped
  Particle& p = pool_[static_cast<size_t>(count_++)];
  // A direction inside the cone around local +Z, uniform in angle.
  const float spread = std::clamp(coneAngle, 0.0f, 180.0f) * math::kDeg2Rad;
  // The square root keeps directions from crowding the axis: in a 25 degree cone a draw of 0.25
  // tilts by 12.5 degrees, not 6.25.
  const float tilt = spread * std::sqrt(random01());
  const float turn = 2.0f * math::kPi * random01();
  Vector3 dir{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
  Vector3 offset{0};
  if (shapeRadius > 0) {
    const float r = shapeRadius * std::sqrt(random01());
    const float a = 2.0f * math::kPi * random01();
    offset = {r * std::cos(a), r * std::sin(a), 0};
  }
  const float speed = pick(startSpeed, random01());
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.transformPoint(offset);
    p.velocity = t.transformDirection(dir) * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.lifetime = std::max(1e-3f, pick(startLifetime, random01()));
  p.age = 0;
  p.startSize = pick(startSize, random01());
  // New particles miss this tick's moving pass, so their first size and colour must be set here.
  p.size = p.startSize * sizeOverLifetime.evaluate(0);
  p.rotation = pick(startRotation, random01());
  p.startColor = startColor;
  const Color over = colorOverLifetime.evaluate(0);
  p.color = {startColor.r * over.r, startColor.g * over.g, startColor.b * over.b,
             startColor.a * over.a};
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the living; the dead are replaced by the last living one (order is free).
  const Vector3 gravity = Vector3(0, -9.81f * gravityModifier, 0) * dt;
  // Clamped so that a long tick stops particles instead of reversing them: drag 2 keeps 0.8 at dt
  // 0.1 and 0 at dt 1.
  const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (int i = 0; i < count_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, so the particle moved into this slot is still aged in this tick.
      p = pool_[static_cast<size_t>(--count_)];
      continue;
    }
    p.velocity = (p.velocity + gravity) * keep;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    const Color over = colorOverLifetime.evaluate(life);
    p.color = {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b,
               p.startColor.a * over.a};
    p.size = p.startSize * sizeOverLifetime.evaluate(life);
    ++i;
  }

  if (!playing_) return;
  if (!burstDone_) {
    burstDone_ = true;
    for (int i = 0; i < burstCount; ++i) spawn();
  }
  const float cycle = std::max(duration, 1e-3f);
  float emitTime = dt;
  // A one-shot emits only for the part of the tick inside its cycle: duration 5, time_ 4.75 and dt
  // 0.5 give 0.25 s, and later ticks give 0.
  if (!looping) emitTime = std::clamp(cycle - time_, 0.0f, dt);
  emitDebt_ += rateOverTime * emitTime;
  // Fractions carry over: 10 per second at dt 0.25 owes 2.5, spawns 2 and keeps 0.5. A full pool
  // still pays the debt, so no backlog builds up.
  while (emitDebt_ >= 1.0f) {
    emitDebt_ -= 1.0f;
    spawn();
  }
  time_ += dt;
  if (looping) {
    // A tick longer than the cycle bursts once for each cycle passed; the floor on cycle lets this
    // loop end.
    while (time_ >= cycle) {
      time_ -= cycle;
      for (int i = 0; i < burstCount; ++i) spawn();
    }
  } else if (time_ >= cycle && count_ == 0) {
    playing_ = false;  // a one-shot effect ends with its last particle
  }
}

void ParticleSystem::update() { simulate(Time::deltaTime); }

void ParticleSystem::onEnable() {
  list_.add(this, activeSlot_);
  reservePool();
  if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
  list_.remove(activeSlot_);
  playing_ = false;
  count_ = 0;
}

}  // namespace platform
