#pragma once
// What droid weapons hurt: the droid healths, a droid part's health, and the player's forms
// (through the player's link to their damage manager).
#include "droids/DamageInfo.h"

class IHealth {
 public:
  virtual bool Dead() const = 0;
  virtual void setDead(bool dead) = 0;
  virtual void OnDamage(const DamageInfo& damage) = 0;

 protected:
  ~IHealth() = default;
};
