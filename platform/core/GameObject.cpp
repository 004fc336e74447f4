/*
 * Keeps what a scene object derives from its hierarchy up to date: whether it is active, whether
 * it is marked for removal, and which scene holds it. Both flags are stored per object and pushed
 * down from parent to child, so a parent's flag is settled before its children are refreshed.
 * Hooks run in the middle of the activation walk and may change what is being walked, so that walk
 * indexes afresh and rechecks its state. Lookups and removal go through the current Engine;
 * without one, lookups come back empty and removal does nothing.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // The index is keyed by name, so the entry has to leave under the old name before name_ changes.
  Scene::indexRemove(scene_->byName_, name_, this);
  name_ = std::move(name);
  Scene::indexAdd(scene_->byName_, name_, this);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  Scene::indexRemove(scene_->byTag_, tag_, this);
  tag_ = std::move(tag);
  Scene::indexAdd(scene_->byTag_, tag_, this);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

std::string GameObject::path() const {
  std::string result = name_;
  // Two inserts per ancestor: for Leaf under Child the text goes from "Leaf" to "/Leaf" to
  // "Child/Leaf".
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    result.insert(0, "/").insert(0, t->gameObject().name());
  return result;
}

void GameObject::attachComponent(Component* component, uint8_t callbacks) {
  component->callbacks_ = callbacks;
  constexpr uint8_t reports = Component::kContactHooks | Component::kTriggerHooks;
  // Only a report bit new to this object counts: a second component with contact hooks leaves the
  // revision alone, while the first one with trigger hooks raises it.
  if (callbacks & reports & ~hooks_) ++hookRevision_;
  hooks_ |= callbacks;
  // An object marked for removal is still active until the end of the frame, and may yet be
  // moved out from under a destroyed parent and stay: its new component wakes as on any other.
  if (activeInHierarchy_) {
    if (Engine* engine = Engine::current()) engine->activateComponent(component);
  }
}

void GameObject::refreshActiveInHierarchy() {
  bool parentActive =
      transform_.parent() ? transform_.parent()->gameObject().activeInHierarchy_ : true;
  bool should = activeSelf_ && parentActive && !pendingAwake_ && !removing_;
  if (should == activeInHierarchy_) return;
  // Stored before any hook runs, so a hook that toggles this object starts a nested refresh from
  // the new state.
  activeInHierarchy_ = should;
  Engine* engine = Engine::current();

  // Hooks may change the hierarchy; indexes are re-checked on every step.
  for (size_t i = 0; engine && i < components_.size() && activeInHierarchy_ == should; ++i) {
    Component* c = components_[i].get();
    if (should) {
      engine->activateComponent(c);  // not one marked for removal
    } else {  // one marked for removal too: it must not step on while its object is off
      c->StopAllSequences();
      engine->deactivateComponent(c);
    }
  }
  // A hook reversed the state, and its nested refresh has already taken care of the children.
  if (activeInHierarchy_ != should) return;
  const auto& children = transform_.children();
  for (size_t i = 0; i < children.size(); ++i) {
    Transform* child = children[i];
    child->gameObject().refreshActiveInHierarchy();
    if (activeInHierarchy_ != should) return;
    // A hook moved children in or out: look again from the first; those already done return
    // at once.
    if (i >= children.size() || children[i] != child) i = static_cast<size_t>(-1);
  }
}

void GameObject::refreshDestroyed() {
  const Transform* parent = transform_.parent();
  // Reads the parent's stored mark, which is why destroyed_ is written below before the children
  // are visited. A child destroyed in its own right keeps its mark when it leaves a marked parent.
  bool should = removalRequested_ || removing_ || (parent && parent->gameObject().destroyed_);
  if (should == destroyed_) return;
  destroyed_ = should;
  for (Transform* child : transform_.children()) child->gameObject().refreshDestroyed();
}

void GameObject::markDestroyed() {
  // Visits the whole subtree, without stopping at objects already marked as refreshDestroyed does.
  destroyed_ = true;
  for (Transform* child : transform_.children()) child->gameObject().markDestroyed();
}

void GameObject::destroy(float delay) {
  Engine* engine = Engine::current();
  if (!engine || removalRequested_ || removing_) return;
  if (delay > 0) {
    // Only schedules: the object is not marked here, so a later destroy() without delay can still
    // take it sooner.
    engine->scheduler().destroyLater(this, delay);
    return;
  }
  engine->markForRemoval(this);
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
  // A parent is listed before its descendants.
  out.push_back(this);
  for (Transform* child : transform_.children()) child->gameObject().collectSubtree(out);
}

void GameObject::moveToScene(Scene& target) {
  if (scene_ == &target) return;
  std::vector<GameObject*> subtree;
  collectSubtree(subtree);
  // Kept in a reference because the objects, this one included, change scene during the loop.
  Scene& source = *scene_;
  for (GameObject* o : subtree) target.adopt(source.release(o));
}

GameObject* GameObject::find(std::string_view name) {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  if (GameObject* o = engine->activeScene().findByName(name)) return o;
  return engine->persistentScene().findByName(name);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  if (GameObject* o = engine->activeScene().findByTag(tag)) return o;
  return engine->persistentScene().findByTag(tag);
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  findGameObjectsWithTag(tag, out);
  return out;
}

void GameObject::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  // Cleared before the engine check, so a caller's reused vector never keeps old results.
  out.clear();
  Engine* engine = Engine::current();
  if (!engine) return;
  engine->activeScene().findAllByTag(tag, out);
  engine->persistentScene().findAllByTag(tag, out);
}

std::size_t GameObject::countWithTag(std::string_view tag) {
  Engine* engine = Engine::current();
  if (!engine) return 0;
  return engine->activeScene().countByTag(tag) + engine->persistentScene().countByTag(tag);
}

void GameObject::dontDestroyOnLoad(GameObject& object) {
  Engine* engine = Engine::current();
  if (!engine) return;
  Scene& persistent = engine->persistentScene();
  if (&object.scene() == &persistent) return;
  if (object.transform().parent()) {
    Log::line("only a root object can be kept across loads: " + object.path());
    return;
  }
  if (object.removing_) return;  // its removal has begun; nothing can keep it now
  // Leaves the old scene's root list while object.scene() still names that scene; the move changes
  // it.
  object.scene().removeRoot(&object);
  object.moveToScene(persistent);
  persistent.addRoot(&object);
}

}  // namespace platform
