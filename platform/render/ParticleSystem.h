#pragma once
// CPU particles from a fixed pool. An emitter sends particles out of a cone along the object's
// forward axis at a steady rate (and an optional burst at the start of every cycle); each one
// lives for its lifetime, falls with gravity, and takes its colour and size from curves over its
// life. The pool is sized once (maxParticles), so ticking never allocates.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

namespace platform {

struct Particle {
  Vector3 position{0};  // world space, or the system's own space (see worldSpace)
  Vector3 velocity{0};
  Color startColor = Color::white();
  Color color = Color::white();  // start colour × colour over life
  float startSize = 1;
  float size = 1;      // start size × size over life
  float rotation = 0;  // degrees about the view axis
  float age = 0;
  float lifetime = 1;
};

// A value drawn uniformly from [min, max] for each new particle.
struct RandomRange {
  float min = 0, max = 0;
  RandomRange() = default;
  RandomRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Component {
 public:
  ~ParticleSystem() override;

  // Settings, set by content.
  int maxParticles = 200;  // size of the pool
  bool looping = true;
  bool playOnAwake = true;
  float duration = 5;       // length of one emission cycle, seconds
  float rateOverTime = 10;  // particles per second while emitting
  int burstCount = 0;       // particles sent out at the start of every cycle
  RandomRange startLifetime{1};
  RandomRange startSpeed{5};
  RandomRange startSize{1};
  RandomRange startRotation{0};
  Color startColor = Color::white();
  Gradient colorOverLifetime;  // multiplies the start colour; white by default
  Curve sizeOverLifetime;      // multiplies the start size; 1 by default
  float gravityModifier = 0;   // × 9.81 m/s² downwards
  float drag = 0;              // fraction of speed lost per second
  float coneAngle = 25;        // half angle of the emission cone, degrees (0: a straight jet)
  float shapeRadius = 0;       // particles start within this radius of the object
  bool worldSpace = true;      // particles stay where they were emitted as the object moves
  MaterialPtr material;        // additive fire, blended smoke; none: white additive

  void play(bool withChildren = true);  // (re)starts emission from the top of the cycle
  void stop(bool withChildren = true, bool clearParticles = false);  // stops emitting
  void clear(bool withChildren = true);
  void emit(int count);  // sends out particles now, playing or not

  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  // A particle still alive (or emission still to come), here or in any child system.
  bool isAlive(bool withChildren = true) const;
  int particleCount() const { return count_; }
  const Particle* particles() const { return pool_.data(); }
  float time() const { return time_; }

  void simulate(float dt);  // one tick; the frame step calls it with the frame's delta

  void onEnable() override;
  void onDisable() override;
  void update() override;

  static const std::vector<ParticleSystem*>& active() { return list_.items(); }

 private:
  friend class ActiveList<ParticleSystem>;
  template <class F>
  void forEachChildSystem(F&& f) const;
  void reservePool();
  void spawn();
  float random01();

  static inline ActiveList<ParticleSystem> list_;
  int32_t activeSlot_ = -1;
  std::vector<Particle> pool_;  // [0, count_) alive
  int count_ = 0;
  bool playing_ = false;
  bool burstDone_ = false;
  float time_ = 0;      // position in the current cycle
  float emitDebt_ = 0;  // fractional particles owed by the rate
  uint32_t seed_ = 0;
};

}  // namespace platform
