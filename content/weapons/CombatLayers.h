#pragma once
// The physics layers of the fight. The player's own rockets and rounds never touch the player's
// forms (they leave from inside them), and the enemies' rounds never touch the enemies that
// fire them; the droids' zones hear the player's forms only; everything else meets everything.
// Scenery stays on the default layer.
namespace content::layers {

inline constexpr int kPlayer = 8;
inline constexpr int kPlayerProjectiles = 9;
inline constexpr int kEnemies = 10;
inline constexpr int kEnemyProjectiles = 11;
// The droids' trigger zones, on the layer that ray casts skip; they meet the player's layer only.
inline constexpr int kZones = 2;
// The flying parts of wrecks: rounds and rockets fly through them to what stands behind.
inline constexpr int kWrecks = 12;

// Sets which of the layers above meet, in the physics of the scene being built.
void applyCollisionRules();

}  // namespace content::layers
