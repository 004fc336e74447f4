#pragma once
// The charred wrecks a kill leaves, one per kind of enemy (the traffic cars share the car's):
// each a root with its parts as separate child objects, every part with its own collider, so
// that the kill's burst can send them flying apart.
#include <array>
#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "platform/core/Template.h"

namespace content::enemies {

struct WreckTemplates {
  std::array<platform::Template, KindCount> kinds;  // by Kind

  const platform::Template& operator[](Kind kind) const { return kinds[kind]; }
  std::vector<const platform::Template*> all() const;
};

WreckTemplates makeWreckTemplates();

}  // namespace content::enemies
