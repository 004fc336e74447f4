#pragma once
// Keeps the scene topped up with enemies: while fewer than ObjectCount objects tagged "Enemy"
// exist and TimeSpawn seconds have passed since its last spawn, it makes a copy of its template
// 20 units above a random point of the square of half-width Radiun round it, at a random size.
// The cap counts "Enemy" objects, so a template whose copies carry another tag would never reach
// it: such a spawner is refused (reported at set-up, never spawns). The template states its tag;
// a copy that contradicts the statement refuses the spawner from then on.
#include "platform/core/Component.h"
#include "platform/core/Template.h"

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
  double timeSpawnTemp = 0;        // game-clock time of the last spawn

  void start() override;
  void update() override;
  void checkSetup(platform::SetupCheck& check) const override;

 private:
  bool refused() const;       // a template is set whose copies would not count toward the cap
  bool mislabelled_ = false;  // a copy came out not tagged "Enemy" although the template said so
};
