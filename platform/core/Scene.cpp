/*
 * Creates, indexes, looks up and hands over the objects of a scene. The objects_ vector owns them,
 * while the roots and both indexes hold plain pointers, so entry and exit must keep all of these
 * in step. A new object is registered here first and then linked to its parent or the roots.
 * Moving between scenes pairs release, which gives up ownership, with adopt, which takes it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Objects are deleted children first, with no hooks: the engine runs the removal hooks before it
// lets a scene go.
Scene::~Scene() {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
}

std::unique_ptr<Scene> Scene::makeDormant(std::string name) {
  auto scene = std::make_unique<Scene>(std::move(name), -1);
  scene->building_ = true;  // never cleared: nothing in it is ever awakened
  return scene;
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  // Taken before the push, so it equals the object's position in objects_; release relies on it to
  // find the owner without a search.
  object->sceneIndex_ = static_cast<int32_t>(objects_.size());
  objects_.push_back(std::move(owned));
  indexAdd(byName_, object->name_, object);
  indexAdd(byTag_, object->tag_, object);

  Engine* engine = Engine::current();
  object->pendingAwake_ = building_ || (engine && engine->deferring());
  // While this scene is building, the object is marked pending but not queued; only deferral by
  // the engine puts it on the list.
  if (engine && !building_ && object->pendingAwake_) engine->deferred_.push_back(object);

  if (parent) {
    Scene& parentScene = parent->gameObject().scene();
    object->transform_.parent_ = parent;
    parent->children_.push_back(&object->transform_);
    object->destroyed_ = parent->gameObject().destroyed_;
    object->removing_ = parent->gameObject().removing_;  // made by a removal hook: it goes too
    // Registration above used this scene, so a parent living in another one requires a move.
    if (&parentScene != this) object->moveToScene(parentScene);
  } else {
    addRoot(object);
  }
  object->transform_.markDirty();
  object->refreshActiveInHierarchy();
  return object;
}

void Scene::indexAdd(Index& index, const std::string& key, GameObject* object) {
  index[key].push_back(object);
}

void Scene::indexRemove(Index& index, const std::string& key, GameObject* object) {
  auto it = index.find(key);
  if (it == index.end()) return;
  auto& list = it->second;
  // Keeps the remaining objects in order, which decides whom indexFind returns.
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
  if (list.empty()) index.erase(it);
}

// Among objects sharing a key, the first eligible one in list order wins.
GameObject* Scene::indexFind(const Index& index, std::string_view key, bool includeInactive) {
  auto it = index.find(key);
  if (it == index.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_)) return o;
  return nullptr;
}

GameObject* Scene::findByName(std::string_view name, bool includeInactive) const {
  return indexFind(byName_, name, includeInactive);
}

GameObject* Scene::findByTag(std::string_view tag, bool includeInactive) const {
  return indexFind(byTag_, tag, includeInactive);
}

void Scene::findAllByTag(std::string_view tag, std::vector<GameObject*>& out) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
}

std::size_t Scene::countByTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return 0;
  std::size_t count = 0;
  for (const GameObject* o : it->second) count += !o->destroyed_ && o->activeInHierarchy_;
  return count;
}

void Scene::addRoot(GameObject* object, int at) {
  // With three roots, 1 inserts before the second, while -1 or 3 appends.
  if (at < 0 || at >= static_cast<int>(roots_.size()))
    roots_.push_back(object);
  else
    roots_.insert(roots_.begin() + at, object);
}

void Scene::removeRoot(GameObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

// Leaves roots_ and the parent link untouched, so placing the object is up to the caller.
void Scene::adopt(std::unique_ptr<GameObject> object) {
  GameObject* o = object.get();
  o->scene_ = this;
  o->sceneIndex_ = static_cast<int32_t>(objects_.size());
  objects_.push_back(std::move(object));
  indexAdd(byName_, o->name_, o);
  indexAdd(byTag_, o->tag_, o);
}

std::unique_ptr<GameObject> Scene::release(GameObject* object) {
  indexRemove(byName_, object->name_, object);
  indexRemove(byTag_, object->tag_, object);
  removeRoot(object);
  auto index = static_cast<size_t>(object->sceneIndex_);
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  // The last object fills the gap, avoiding a shift: with five objects, releasing index 1 moves
  // index 4 there and rewrites its sceneIndex_. The order of objects_ therefore changes.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->sceneIndex_ = static_cast<int32_t>(index);
  }
  objects_.pop_back();
  object->sceneIndex_ = -1;
  return owned;
}

}  // namespace platform
