#pragma once
// Small worlds for the droid weapons: a health that records every blow, and a box target that
// carries one.
#include <vector>

#include "droids/IHealth.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace droidtest {

struct Blow {
  DamageInfo damage;
  double time;
};

// A health of 100 that keeps every damage record it is handed.
class HealthProbe : public platform::Component, public IHealth {
 public:
  float hp = 100;
  std::vector<Blow> blows;

  bool Dead() const override { return hp <= 0; }
  void setDead(bool dead) override {
    if (dead) hp = 0;
  }
  void OnDamage(const DamageInfo& damage) override {
    hp -= damage.amount;
    blows.push_back({damage, platform::Time::time});
  }
};

// A 2 × 2 × 2 box at `position`, with a HealthProbe when `withHealth`.
inline platform::GameObject* target(platform::Scene& s, const platform::Vector3& position,
                                    bool withHealth = true) {
  platform::GameObject* box =
      platform::test::RuntimeFixture::staticBox(s, "Target", position, platform::Vector3(2));
  if (withHealth) box->addComponent<HealthProbe>();
  return box;
}

}  // namespace droidtest
