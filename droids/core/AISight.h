#pragma once
// A droid's eye on the player: where the player is, whether it stands in the view cone with
// nothing in between, whether it is near enough to hear, whether it is dead. The player is the
// active scene object tagged "Player"; when the one held is gone or inactive (the player changed
// form), the sight finds the active one again. Without a player it is hidden, at zero, alive.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace platform {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

class IHealth;

class AISight : public platform::Component {
 public:
  // Scene-set.
  platform::Ref<platform::GameObject> sight;  // the eye; the sight's own object when unset
  float FOV = 110;                            // degrees, full opening
  float rangeMax = 1000;
  float rangeMin = 0;
  float hearingRange = 30;

  // Found with the player.
  platform::Ref<platform::Collider> playerCollider;
  platform::Ref<platform::Rigidbody> playerRigidbody;
  IHealth* playerHealth() const;  // null when the player carries no droid-style health
  platform::RaycastHit hit;       // the last visibility ray's hit

  // The player, found again when the held one is gone or inactive; null when there is none.
  platform::Transform* player();
  void setPlayer(platform::Transform* player);

  bool playerVisible();
  platform::Vector3 playerCenter();
  platform::Vector3 playerDirection();
  platform::Vector3 playerDirectionHorizontal();
  platform::Vector3 playerVelocity();
  bool CanSeePlayer() { return playerVisible(); }
  bool CanHearPlayer();
  bool IsPlayerDead();
  // The direction to a point `offsetFromTarget` short of the player on the horizontal line of
  // approach.
  platform::Vector3 GetPlayerNearestDirection(float offsetFromTarget);

  platform::Transform& eye() const;  // `sight`, or this object

  void start() override;

 private:
  // A ray from `origin` to `point` meets `target`'s own volume first.
  bool rayMeets(const platform::Vector3& origin, const platform::Vector3& point,
                const platform::Transform& target);
  void findPlayer();
  void holdPlayer(platform::GameObject* player);
  bool playerHeld() const;

  platform::Ref<platform::GameObject> _player;
  platform::Ref<platform::Component> playerHealthComponent_;
  IHealth* playerHealth_ = nullptr;
};
