#pragma once
// The physics world's queries and settings, for game code: ray casts, sphere overlaps, ignoring
// collisions, which layers meet. Queries see the poses of the last physics step (and the
// poses of volumes created since); Physics::syncTransforms() pushes poses written by game code
// since then. Without a running PhysicsWorld every query finds nothing.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger volumes; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;  // the hit volume's body, if any
  Transform* transform() const;  // the body's transform, else the volume's
};

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static inline bool queriesHitTriggers = true;

  static Vector3 gravity();
  static void setGravity(const Vector3& gravity);

  // The first volume along the ray, within maxDistance of origin.
  static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every volume along the ray, nearest first, one hit per volume. `out` is cleared first; reuse
  // it to avoid allocating.
  static void raycastAll(const Vector3& origin, const Vector3& direction,
                         std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                         uint32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> raycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
      uint32_t layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every volume touching or inside the sphere, once each. `out` is cleared first.
  static void overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                            uint32_t layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> overlapSphere(
      const Vector3& center, float radius, uint32_t layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every volume touching or inside the box (half its size each way, turned by `orientation`),
  // once each. `out` is cleared first.
  static void overlapBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation, std::vector<Collider*>& out,
                         uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Two volumes stop touching and reporting each other. Both must be in the world; the setting
  // is forgotten when either leaves it (is disabled, deactivated or removed).
  static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool getIgnoreCollision(const Collider& a, const Collider& b);

  // Layers that never touch or report each other (queries are governed by their masks).
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);

  static void syncTransforms();
};

}  // namespace platform
