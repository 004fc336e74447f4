#pragma once
// A loaded scene: owns its objects, keeps their roots in order and indexes them by name and tag.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;
class Transform;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // position in the scene list; -1 if none

  // Creates an object (active by itself) under `parent`, or as a new root.
  GameObject* createObject(std::string name, Transform* parent = nullptr);

  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  // Index lookups; active objects only unless told otherwise.
  GameObject* findByName(std::string_view name, bool includeInactive = false) const;
  GameObject* findByTag(std::string_view tag, bool includeInactive = false) const;
  void findAllByTag(std::string_view tag, std::vector<GameObject*>& out) const;  // appends
  std::size_t countByTag(std::string_view tag) const;  // allocates nothing

  // True while content builds the scene (hooks wait until it is awakened), and while it is torn
  // down (objects created then never wake; they go with it).
  bool building() const { return building_; }

  // A scene that never wakes: what is built in it runs no hook and joins no system, and it goes
  // with the scene, hookless. For set-up checks that look at what a template makes.
  static std::unique_ptr<Scene> makeDormant(std::string name);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class SceneManager;

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index =
      std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>>;

  static void indexAdd(Index& index, const std::string& key, GameObject* object);
  static void indexRemove(Index& index, const std::string& key, GameObject* object);
  static GameObject* indexFind(const Index& index, std::string_view key, bool includeInactive);

  void addRoot(GameObject* object, int at = -1);
  void removeRoot(GameObject* object);
  void adopt(std::unique_ptr<GameObject> object);  // moves an object in from another scene
  std::unique_ptr<GameObject> release(GameObject* object);
  void eraseDestroyed();  // deletes objects marked for removal

  std::string name_;
  int buildIndex_;
  bool building_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  Index byName_;
  Index byTag_;
};

}  // namespace platform
