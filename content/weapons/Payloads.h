#pragma once
// What each projectile does where it strikes: the damage it carries, whether it blasts, and
// who may be hurt (the player's rounds hurt anything with a damage manager, the enemies' only
// the player's forms).
#include <cstdint>

namespace platform {
class GameObject;
struct Template;
}  // namespace platform

namespace content::weapons {

struct Payload {
  int32_t damage;
  bool explosive;
  float radius;      // of the blast
  float force;       // push given to bodies in the blast
  bool playersOnly;  // enemy fire
};

inline constexpr Payload kRocketPayload{50, true, 5, 600, false};
inline constexpr Payload kGunPayload{10, false, 0, 0, false};
inline constexpr Payload kCannonPayload{40, true, 3, 300, false};
inline constexpr Payload kMissilePayload{30, true, 2.5f, 200, false};
inline constexpr Payload kPelletPayload{6, false, 0, 0, false};
// A turret's salvoes: about 85 points a second on a player who stays under it, so the 5000 of a
// form last about a minute.
inline constexpr Payload kEnemyShellPayload{22, false, 0, 0, true};

// Gives `projectile` its payload and `effect`, shown where it ends.
void arm(platform::GameObject& projectile, const Payload& payload,
         const platform::Template& effect);

}  // namespace content::weapons
