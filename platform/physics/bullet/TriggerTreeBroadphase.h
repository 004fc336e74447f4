#pragma once
// Bullet's broadphase of two trees (moving and resting proxies) with a third tree for trigger
// volumes, so that ray casts and sphere queries that skip triggers never visit them: a level
// has hundreds of zones that most queries do not care about. Triggers pair as before: one that
// joins or moves is tested against all three trees, and any other proxy that joins or moves
// against the trigger tree; the pair filter decides as it always did.
#include <btBulletCollisionCommon.h>

namespace platform::physics_detail {

struct TriggerTreeBroadphase : btDbvtBroadphase {
  // Filter group of a trigger's Bullet object; every other object has group -1.
  static constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

  btDbvt triggers;
  bool skipTriggers = false;  // set for the length of a query that does not see triggers

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0),
               const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void resetPool(btDispatcher* dispatcher) override;

 private:
  static constexpr int kTriggerStage = STAGECOUNT + 1;  // in no stage list of the base
  void pairWith(const btDbvt& tree, btDbvtProxy* proxy);
  btAlignedObjectArray<const btDbvtNode*> stack_;  // reused: queries and pairing allocate nothing
};

// Marks the broadphase as skipping triggers for one query.
class TriggerSkip {
 public:
  TriggerSkip(TriggerTreeBroadphase& broadphase, bool skip) : broadphase_(broadphase) {
    broadphase_.skipTriggers = skip;
  }
  ~TriggerSkip() { broadphase_.skipTriggers = false; }
  TriggerSkip(const TriggerSkip&) = delete;
  TriggerSkip& operator=(const TriggerSkip&) = delete;

 private:
  TriggerTreeBroadphase& broadphase_;
};

}  // namespace platform::physics_detail
