#pragma once
// Keeps the scene topped up with enemies: while fewer than ObjectCount objects tagged "Enemy"
// exist and TimeSpawn seconds have passed since its last spawn, it makes a copy of its template
// 20 units above a random point of the square of half-width Radiun round it, at a random size.
// The cap counts "Enemy" objects, so a template whose copies carry another tag would never reach
// it: such a spawner is refused (reported at set-up, never spawns). The template states its tag;
// a copy that contradicts the statement refuses the spawner from then on.
//
// With DropRoom set, a copy is dropped only where a box of that half-size, standing a step above
// the spawner's own ground, is free of anything solid (a tree, a bench, a lamp, a droid, a car
// dropped before): a copy that cannot topple would otherwise sit on it for good, out of reach and
// still counted. A point that is not clear is drawn again on the next frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace platform {
class Collider;
}

class Spawner : public platform::Component {
 public:
  static constexpr const char* kCountedTag = "Enemy";
  static constexpr float kHeight = 20;  // scene units above the spawner
  static constexpr int kMinScale = 5;   // uniform scale of a copy, 5 to 19
  static constexpr int kMaxScale = 19;

  platform::Template ObjectSpawn;  // the enemy to create; nothing is spawned while unset
  float TimeSpawn = 20;            // seconds between spawns, at least
  float ObjectCount = 0;           // spawning stops at this many "Enemy" objects
  int Radiun = 0;                  // half-width of the square, scene units
  platform::Vector3 DropRoom{0};   // half-size of the room a copy lands in; zero looks at nothing
  double timeSpawnTemp = 0;        // game-clock time of the last spawn

  void start() override;
  void update() override;
  void checkSetup(platform::SetupCheck& check) const override;

 private:
  bool refused() const;       // a template is set whose copies would not count toward the cap
  bool mislabelled_ = false;  // a copy came out not tagged "Enemy" although the template said so
  bool dropIsClear(const platform::Vector3& at);
  std::vector<platform::Collider*> nearby_;  // what the last look at a drop point found
};
