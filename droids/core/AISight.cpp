/*
 * Keeps hold of the player's object and answers where it is, how it moves and whether it can be
 * seen or heard. Queries go through player(), which searches by tag again when the held object is
 * gone or inactive; holdPlayer then refreshes the collider, rigidbody and health together. The
 * cached parts therefore match the current form only after player() has run.
 */
#include "droids/core/AISight.h"

#include "droids/IHealth.h"
#include "droids/core/Sight.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace math = platform::math;
using platform::Vector3;

namespace {
constexpr const char* kPlayerTag = "Player";
}

// Measurements start from the scene-set object if there is one, otherwise from this component's
// own transform, so this also works before start().
platform::Transform& AISight::eye() const {
  platform::GameObject* own = sight.get();
  return own ? own->transform() : transform();
}

void AISight::start() {
  if (!sight) sight = &gameObject();
  findPlayer();
}

// An inactive object counts as lost, which is what makes player() notice a change of form.
bool AISight::playerHeld() const {
  platform::GameObject* held = _player.get();
  return held && held->activeInHierarchy() && !held->destroyed();
}

void AISight::findPlayer() { holdPlayer(platform::GameObject::findWithTag(kPlayerTag)); }

// All cached parts are replaced in one go, so none is left over from the previous form. Null
// clears them all.
void AISight::holdPlayer(platform::GameObject* player) {
  _player = player;
  playerCollider = player ? player->getComponent<platform::Collider>() : nullptr;
  playerRigidbody = player ? player->getComponent<platform::Rigidbody>() : nullptr;
  // Cleared before the search, since a new form without health would otherwise keep the old one's.
  playerHealth_ = nullptr;
  playerHealthComponent_ = nullptr;
  if (!player) return;
  for (const auto& component : player->components()) {
    if (component->destroyed()) continue;
    if (auto* health = dynamic_cast<IHealth*>(component.get())) {
      playerHealth_ = health;
      playerHealthComponent_ = component.get();
      return;
    }
  }
}

platform::Transform* AISight::player() {
  // The player changes form by switching one tagged object off and another on: follow it.
  if (!playerHeld()) findPlayer();
  platform::GameObject* held = _player.get();
  return held ? &held->transform() : nullptr;
}

// Not a lasting override: if the object given is null or inactive, the next player() call searches
// by tag again.
void AISight::setPlayer(platform::Transform* player) {
  holdPlayer(player ? &player->gameObject() : nullptr);
}

// Does not look for a new form itself, so call player() first, as IsPlayerDead does.
IHealth* AISight::playerHealth() const { return playerHealthComponent_ ? playerHealth_ : nullptr; }

bool AISight::playerVisible() {
  platform::Transform* target = player();
  // Read after player(), which may just have replaced the collider.
  platform::Collider* hull = playerCollider.get();
  if (!target || !hull) return false;
  platform::Transform& eyePose = eye();
  // View angle and range are tested first, so rays are cast only for a player who passes both.
  if (!Sight::IsVisible(hull->bounds(), eyePose, FOV, rangeMin, rangeMax)) return false;
  const Vector3 origin = eyePose.position();
  // The ray goes for the player's pivot. A form whose volume rides above its pivot (a car's body
  // over its wheels) would let that ray pass under it to the road, so a ray that misses the
  // player goes once more for the centre of its volume: walls still hide it from both.
  return rayMeets(origin, target->position(), *target) ||
         rayMeets(origin, hull->bounds().center, *target);
}

bool AISight::rayMeets(const Vector3& origin, const Vector3& point,
                       const platform::Transform& target) {
  const Vector3 toPoint = point - origin;
  const float length = math::magnitude(toPoint);
  // The direction is divided by this length below, so a point at the eye itself is rejected and
  // counts as not met.
  if (length <= math::kEpsilon) return false;
  hit = platform::RaycastHit{};
  // Zones are triggers: they never hide the player.
  if (!platform::Physics::raycast(origin, toPoint / length, hit, length,
                                  platform::Physics::DefaultRaycastLayers,
                                  platform::QueryTriggerInteraction::Ignore))
    return false;
  // The first thing hit must be on the player's own object; a collider on one of its children does
  // not count.
  return hit.collider && &hit.collider->gameObject() == &target.gameObject();
}

Vector3 AISight::playerCenter() {
  platform::Transform* target = player();
  if (!target) return platform::vec::zero;
  platform::Collider* hull = playerCollider.get();
  return hull ? hull->bounds().center : target->position();
}

// Not normalized: its length is the distance to the player's centre. Zero means no player.
Vector3 AISight::playerDirection() {
  if (!player()) return platform::vec::zero;
  return playerCenter() - eye().position();
}

Vector3 AISight::playerDirectionHorizontal() {
  Vector3 direction = playerDirection();
  direction.y = 0;
  return direction;
}

Vector3 AISight::playerVelocity() {
  if (!player()) return platform::vec::zero;
  platform::Rigidbody* body = playerRigidbody.get();
  return body ? body->velocity() : platform::vec::zero;
}

bool AISight::CanHearPlayer() {
  platform::Transform* target = player();
  if (!target) return false;
  // Squares are compared to spare a root. Walls play no part, and a player exactly at the range is
  // not heard: with range 10, an offset of 6 and 8 gives 100, which is not below 100.
  return math::sqrMagnitude(target->position() - eye().position()) < hearingRange * hearingRange;
}

bool AISight::IsPlayerDead() {
  if (!player()) return false;
  IHealth* health = playerHealth();
  return health && health->Dead();
}

// Aims at a point short of the player by the offset, measured on the ground, with the height kept.
// For a direction of (3, -1, 4) and offset 2, the horizontal unit is (0.6, 0, 0.8) and the result
// (1.8, -1, 2.4). An offset beyond the flat distance turns the flat part backwards.
Vector3 AISight::GetPlayerNearestDirection(float offsetFromTarget) {
  const Vector3 direction = playerDirection();
  const Vector3 horizontal = math::normalized(Vector3(direction.x, 0, direction.z));
  return direction - horizontal * offsetFromTarget;
}
