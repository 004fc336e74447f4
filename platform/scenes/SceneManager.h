#pragma once
// The scene list and scene loading. Scenes are registered by name with a builder (objects, made
// on the main thread) and an optional preparation (meshes, sounds and images that content
// generates; it must not touch scene objects, since a background load runs it on a worker
// thread). Loads asked for during a frame are applied at the start of the next one.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class Engine;
class Scene;

// Reports how far a preparation has got, 0..1; safe to call from the worker thread.
class LoadProgress {
 public:
  void report(float fraction) { fraction_.store(fraction, std::memory_order_relaxed); }
  float fraction() const { return fraction_.load(std::memory_order_relaxed); }

 private:
  std::atomic<float> fraction_{0};
};

// A background load: progress runs 0 to 0.9 while preparing, holds at 0.9 while the gate is
// shut, and is done (1) once the scene has been activated. With loads locked to frames
// (SceneManager::lockLoadsToFrames), progress is 0 in the frame of the request and 0.9 from the
// next one on, whatever the worker's speed.
class AsyncLoad {
 public:
  float progress() const;
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;  // the gate; the game may shut it right after the request

 private:
  friend class SceneManager;
  LoadProgress preparation_;
  std::atomic<bool> prepared_{false};
  bool frameLocked_ = false;
  bool settled_ = false;  // frame-locked: the preparation was waited for at a frame's start
  bool done_ = false;
  int position_ = -1;
  std::thread worker_;
};

class SceneManager {
 public:
  using Build = std::function<void(Scene&)>;
  using Prepare = std::function<void(LoadProgress&)>;

  SceneManager() = default;
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The scene list. Returns the new scene's position.
  int add(std::string name, Build build, Prepare prepare = {});
  int count() const { return static_cast<int>(entries_.size()); }
  int positionOf(std::string_view name) const;  // -1 if not listed
  const std::string& nameAt(int position) const;

  // Requests, applied at the start of the next frame. An unknown name or position is logged and
  // ignored. The latest request wins: a load at once drops a background load asked for earlier
  // (its handle never becomes done), and a background load drops a load at once asked for
  // earlier in the same frame. Asking again for the scene a background load is preparing gives
  // the same handle; asking for another scene waits for the preparation under way to end before
  // starting the new one (preparations never overlap).
  //
  // A preparation that throws is logged in one line ("scene preparation failed: <name>: <what>")
  // and the load goes on as if it had prepared: the scene is built, with whatever content the
  // preparation did not make left for the builder to make or miss.
  void load(std::string_view name);
  void load(int position);
  void reloadCurrent();
  std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);

  // Replays and runs with a fixed frame time: a background load's preparation is waited for at
  // the start of the frame after the request, so that when the scene activates depends only on
  // frames and the content's gate (the loading bar), never on how fast the machine prepares it.
  void lockLoadsToFrames(bool locked) { frameLocked_ = locked; }

  // A background load has been asked for and its scene is not active yet.
  bool loading() const { return async_ && !async_->done_; }

  int currentPosition() const { return current_; }
  const std::string& currentName() const;

  // Phase 1 of the frame: applies a requested change, or activates a prepared background load
  // whose gate is open. Returns true if a new scene was built.
  bool applyPending(Engine& engine);

  // The scene list the game's calls below act on; the runtime installs its own. Without one
  // they do nothing (and report no scene).
  static void install(SceneManager* scenes);
  static SceneManager* installed();

  // The game's calls, on the installed scene list.
  static void LoadScene(std::string_view name);
  static void LoadScene(int position);
  static void ReloadScene();
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  static int GetActiveSceneIndex();
  static std::string GetActiveSceneName();

 private:
  struct Entry {
    std::string name;
    Build build;
    Prepare prepare;
  };
  void finishWorker(AsyncLoad& load);
  static void prepareSafely(const std::string& name, const Prepare& prepare,
                            LoadProgress& progress);

  std::vector<Entry> entries_;
  int current_ = -1;
  int requested_ = -1;
  bool frameLocked_ = false;
  std::shared_ptr<AsyncLoad> async_;
};

}  // namespace platform
