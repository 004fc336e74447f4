#pragma once
// The kinds of damage a droid weapon deals; the values are fixed.

enum class DamageType : int { None = 0, Melee = 1, Bullet = 2, Laser = 3, Explosion = 4 };
