#pragma once
// A scene object: name, tag, layer, activation, its Transform and its components. It belongs to
// one Scene, which owns it; removal is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  std::string path() const;  // "Root/Child/Leaf", for messages

  // Components. Adding one to an active object runs its awake (and enable) hooks at once,
  // unless the object is being built as part of a scene or a template copy.
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls `f(receiver)` for every component of type R on this object and then its ancestors.
  template <class R, class F>
  void sendMessageUpwards(F&& f);

  // Marks this object (and its descendants) for removal at the end of the frame, or after
  // `delay` seconds of game time. What is below it at the end of the frame goes with it: a child
  // moved out before then stays (unless it was destroyed itself), one moved in goes too. While
  // its removal hooks run, nothing can be moved into or out of the hierarchy being removed, nor
  // switch it back on; objects those hooks create below it go with it, never awake.
  void destroy(float delay = 0);
  bool destroyed() const { return destroyed_; }  // it or an ancestor is marked for removal

  // Finding in every loaded scene (the current one first, then objects kept across loads),
  // through the scenes' indexes. Only active objects are found.
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
  // The same into `out`, cleared first: reused by callers that look every frame, it stops
  // allocating once it has grown to fit.
  static void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
  static std::size_t countWithTag(std::string_view tag);  // allocates nothing

  // Whether a component attached to this object (one removed since included) overrides a contact
  // hook, or a trigger hook: the physics world skips reports that nobody here could hear.
  bool mayHearContacts() const { return hooks_ & Component::kContactHooks; }
  bool mayHearTriggers() const { return hooks_ & Component::kTriggerHooks; }
  // Grows whenever some object may hear reports it could not hear before.
  static uint32_t hookRevision() { return hookRevision_; }

  // Keeps a root object and its descendants alive across scene loads. A non-root object is
  // refused with a log line (keeping its root instead would carry a whole level along).
  static void dontDestroyOnLoad(GameObject& object);

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  friend class Component;

  void attachComponent(Component* component, uint8_t callbacks);
  void refreshActiveInHierarchy();  // recompute this subtree after activation or re-parenting
  void refreshDestroyed();          // the same for the marks of removal, after re-parenting
  void markDestroyed();             // this subtree is going
  void moveToScene(Scene& target);  // this object and its descendants
  void collectSubtree(std::vector<GameObject*>& out);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when its scene awakens it
  bool destroyed_ = false;          // marked for removal, itself or through an ancestor
  bool removalRequested_ = false;   // destroy() was called on this object itself
  bool removing_ = false;           // its removal hooks are running: the hierarchy is frozen
  bool pendingAwake_ = false;       // created while a scene or a template copy is being built
  uint8_t hooks_ = 0;               // the callbacks of every component attached, or-ed
  inline static uint32_t hookRevision_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int32_t sceneIndex_ = -1;  // position in the owning scene's object list
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* component = owned.get();
  component->gameObject_ = this;
  components_.push_back(std::move(owned));
  attachComponent(component, detail::callbackMaskOf<T>());
  return component;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = getComponent<T>()) return own;
  for (Transform* child : transform_.children()) {
    if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  getComponents<T>(out);
  for (Transform* child : transform_.children()) {
    child->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().getComponent<T>()) return found;
  }
  return nullptr;
}

template <class R, class F>
void GameObject::sendMessageUpwards(F&& f) {
  for (Transform* t = &transform_; t; t = t->parent()) {
    auto& list = t->gameObject().components_;
    for (size_t i = 0; i < list.size(); ++i) {  // a receiver may add components
      Component* c = list[i].get();
      if (c->destroyed_) continue;
      if (auto* receiver = dynamic_cast<R*>(c)) f(*receiver);
    }
  }
}

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}

}  // namespace platform
