/*
 * Sorts proxies into Bullet's own two trees or the separate trigger tree: the filter group decides
 * at creation, and the proxy's stage tells them apart afterwards. Both kinds share the base's pair
 * cache and id counter. Pairs are added as soon as boxes come to overlap, while those that have
 * parted wait for the base's cleanup in calculateOverlappingPairs, which m_needcleanup requests.
 * Queries run the base first and then the trigger tree, unless triggers are being skipped.
 */
#include "platform/physics/bullet/TriggerTreeBroadphase.h"

#include <new>

namespace platform::physics_detail {
namespace {

struct PairCollector : btDbvt::ICollide {
  using btDbvt::ICollide::Process;
  btDbvtBroadphase& broadphase;
  btDbvtProxy* proxy;
  PairCollector(btDbvtBroadphase& b, btDbvtProxy* p) : broadphase(b), proxy(p) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    // A trigger is already in the tree it is tested against, so it meets its own leaf.
    if (other == proxy) return;
    // Bullet's default pair cache applies the filter here and returns an existing pair rather than
    // adding a second, so testing the same neighbours again is harmless.
    broadphase.m_paircache->addOverlappingPair(proxy, other);
    // The base uses this count to decide how many pairs its next cleanup looks through.
    ++broadphase.m_newpairs;
  }
};

// Hands each leaf reached to a ray or box callback of Bullet's.
template <class Callback>
struct LeafVisitor : btDbvt::ICollide {
  using btDbvt::ICollide::Process;
  Callback& callback;
  explicit LeafVisitor(Callback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override {
    callback.process(static_cast<btDbvtProxy*>(leaf->data));
  }
};

// Exact comparison is enough: a leaf the base did not touch keeps its box bit for bit.
bool sameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
  return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

}  // namespace

// Tests with the leaf's box, which may include a margin, rather than the proxy's exact one. The
// proxy must therefore already have its leaf.
void TriggerTreeBroadphase::pairWith(const btDbvt& tree, btDbvtProxy* proxy) {
  PairCollector collector(*this, proxy);
  tree.collideTVNoStackAlloc(tree.m_root, proxy->leaf->volume, stack_, collector);
}

btBroadphaseProxy* TriggerTreeBroadphase::createProxy(const btVector3& aabbMin,
                                                      const btVector3& aabbMax, int shapeType,
                                                      void* userPtr, int group, int mask,
                                                      btDispatcher* dispatcher) {
  if (group != kTriggerGroup) {
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
    // The base has paired the newcomer within its own two trees but knows nothing of the third.
    if (!triggers.empty()) pairWith(triggers, proxy);
    return proxy;
  }
  // Allocated the way the base does it, and released by the matching btAlignedFree in
  // destroyProxy.
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
  proxy->stage = kTriggerStage;
  // Taken from the base's counter because the pair cache identifies proxies by id, so ids must be
  // unique across all three trees.
  proxy->m_uniqueId = ++m_gid;
  // Has to precede the pairing below, which reads the leaf's box.
  proxy->leaf = triggers.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  for (const btDbvt* tree : {&m_sets[0], &m_sets[1], &triggers}) pairWith(*tree, proxy);
  return proxy;
}

void TriggerTreeBroadphase::destroyProxy(btBroadphaseProxy* absolute, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absolute);
  if (proxy->stage != kTriggerStage) {
    btDbvtBroadphase::destroyProxy(absolute, dispatcher);
    return;
  }
  triggers.remove(proxy->leaf);
  // Pairs hold pointers to the proxy, so they must go before its memory does.
  m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  btAlignedFree(proxy);
  m_needcleanup = true;
}

void TriggerTreeBroadphase::setAabb(btBroadphaseProxy* absolute, const btVector3& aabbMin,
                                    const btVector3& aabbMax, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absolute);
  if (proxy->stage != kTriggerStage) {
    // The base grows a proxy's box only when it leaves its margin; only then can pairs begin.
    const btDbvtNode* leafBefore = proxy->leaf;
    // A copy, since the base may change the box in place. A resting proxy that moves can also
    // switch trees and get another leaf, which is why both leaf and box are compared.
    const btDbvtVolume before = proxy->leaf->volume;
    btDbvtBroadphase::setAabb(absolute, aabbMin, aabbMax, dispatcher);
    if (!triggers.empty() &&
        (proxy->leaf != leafBefore || !sameVolume(before, proxy->leaf->volume)))
      pairWith(triggers, proxy);
    return;
  }
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  // A box that leaves its leaf is stored again with the margin added, so small moves after that
  // cost no tree update and no pairing. The proxy's exact box above is refreshed either way.
  if (!triggers.update(proxy->leaf, volume, gDbvtMargin)) return;  // still inside its margin
  // Leaving the old box may have ended some overlaps, and their pairs stay cached until the
  // cleanup.
  m_needcleanup = true;
  for (const btDbvt* tree : {&m_sets[0], &m_sets[1], &triggers}) pairWith(*tree, proxy);
}

void TriggerTreeBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                    btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                                    const btVector3& aabbMax) {
  btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  // Skipping drops the whole tree at once; otherwise the callback still filters each trigger it is
  // handed.
  if (skipTriggers || triggers.empty()) return;
  LeafVisitor<btBroadphaseRayCallback> leaves(callback);
  triggers.rayTestInternal(triggers.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse,
                           callback.m_signs, callback.m_lambda_max, aabbMin, aabbMax, stack_,
                           leaves);
}

void TriggerTreeBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                     btBroadphaseAabbCallback& callback) {
  // Bullet's contactTest finds its candidates through this call, so the overlap queries depend on
  // it to see triggers.
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
  if (skipTriggers || triggers.empty()) return;
  LeafVisitor<btBroadphaseAabbCallback> leaves(callback);
  triggers.collideTVNoStackAlloc(triggers.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), stack_,
                                 leaves);
}

void TriggerTreeBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  // Reinserts one leaf per call to keep the tree balanced as triggers move, spreading the cost
  // over many steps.
  triggers.optimizeIncremental(1);
}

void TriggerTreeBroadphase::resetPool(btDispatcher* dispatcher) {
  // The base counts only its own two trees and restarts the id counter when they are empty. With
  // triggers still alive, new proxies could then repeat their ids.
  if (triggers.empty()) btDbvtBroadphase::resetPool(dispatcher);  // the base resets when empty
}

}  // namespace platform::physics_detail
