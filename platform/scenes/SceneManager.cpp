/*
 * Holds the scene list and turns load requests into scene changes. load() only records a position,
 * while loadAsync() starts a worker for the preparation; applyPending() later picks one of them,
 * builds the scene and marks a background handle done. At most one background load is held in
 * async_, and its worker is joined before the handle is let go. The static calls at the end
 * forward to the installed manager.
 */
#include "platform/scenes/SceneManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SetupCheck.h"

namespace platform {
namespace {
// nameAt() returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoName;
}

float AsyncLoad::progress() const {
  if (done_) return 1.0f;
  if (frameLocked_) return settled_ ? 0.9f : 0.0f;
  if (prepared_.load(std::memory_order_acquire)) return 0.9f;
  // Preparation fills the first 0.9 of the bar: a reported 0.5 shows as 0.45.
  return std::clamp(preparation_.fraction(), 0.0f, 1.0f) * 0.9f;
}

SceneManager::~SceneManager() {
  // Destroying a thread that is still joinable would end the program.
  if (async_) finishWorker(*async_);
}

int SceneManager::add(std::string name, Build build, Prepare prepare) {
  entries_.push_back({std::move(name), std::move(build), std::move(prepare)});
  return static_cast<int>(entries_.size()) - 1;
}

int SceneManager::positionOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::nameAt(int position) const {
  if (position < 0 || position >= count()) return kNoName;
  return entries_[static_cast<size_t>(position)].name;
}

const std::string& SceneManager::currentName() const { return nameAt(current_); }

void SceneManager::load(std::string_view name) {
  int position = positionOf(name);
  if (position < 0) {
    Log::line("scene not in the scene list: " + std::string(name));
    return;
  }
  requested_ = position;
}

void SceneManager::load(int position) {
  if (position < 0 || position >= count()) {
    Log::line("no scene at position " + std::to_string(position));
    return;
  }
  requested_ = position;
}

void SceneManager::reloadCurrent() {
  if (current_ >= 0) requested_ = current_;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
  int position = positionOf(name);
  if (position < 0) {
    Log::line("scene not in the scene list: " + std::string(name));
    return nullptr;
  }
  // This also drops a direct load asked for earlier, even when the existing handle is returned
  // below.
  requested_ = -1;                                             // the latest request wins
  if (async_ && async_->position_ == position) return async_;  // a second tap: the same load
  if (async_) finishWorker(*async_);
  auto load = std::make_shared<AsyncLoad>();
  load->position_ = position;
  // Copied at the request, so a later lockLoadsToFrames() leaves this load as it was.
  load->frameLocked_ = frameLocked_;
  const Entry& entry = entries_[static_cast<size_t>(position)];
  if (entry.prepare) {
    AsyncLoad* raw = load.get();
    // Name and function are copied because add() may move the entries while the worker runs. The
    // raw pointer holds because the manager joins the worker before releasing its handle.
    load->worker_ = std::thread([raw, sceneName = entry.name, prepare = entry.prepare] {
      prepareSafely(sceneName, prepare, raw->preparation_);
      // Release pairs with the acquire loads of this flag, so whoever sees it true also sees what
      // the preparation wrote.
      raw->prepared_.store(true, std::memory_order_release);
    });
  } else {
    load->prepared_.store(true, std::memory_order_release);
  }
  async_ = load;
  return load;
}

void SceneManager::finishWorker(AsyncLoad& load) {
  if (load.worker_.joinable()) load.worker_.join();
}

// An exception must not leave the worker thread (that ends the program) nor the frame; the load
// goes on so the game is not stuck on its loading screen.
void SceneManager::prepareSafely(const std::string& name, const Prepare& prepare,
                                 LoadProgress& progress) {
  try {
    prepare(progress);
  } catch (const std::exception& e) {
    Log::line("scene preparation failed: " + name + ": " + e.what());
  } catch (...) {
    Log::line("scene preparation failed: " + name);
  }
}

bool SceneManager::applyPending(Engine& engine) {
  // Waiting here pins readiness to a frame. With the gate open, the same call goes on to activate
  // the scene.
  if (async_ && async_->frameLocked_ && !async_->settled_) {
    finishWorker(*async_);
    async_->settled_ = true;
  }
  int target = requested_;
  std::shared_ptr<AsyncLoad> activated;
  bool prepared =
      async_ &&
      (async_->frameLocked_ ? async_->settled_ : async_->prepared_.load(std::memory_order_acquire));
  // A direct request takes precedence; a shut gate leaves the load waiting for a later frame.
  if (target < 0 && prepared && async_->allowSceneActivation) {
    target = async_->position_;
    activated = async_;
  }
  if (target < 0) return false;
  // Cleared before the build, so a load requested by the builder is kept for the next frame.
  requested_ = -1;

  Entry& entry = entries_[static_cast<size_t>(target)];
  if (activated) {
    finishWorker(*activated);
    async_.reset();
  } else {
    if (async_) {  // a load at once overrides a background one
      finishWorker(*async_);
      async_.reset();
    }
    // A direct load prepares on the calling thread, and does so again even if a dropped background
    // load had prepared the same scene.
    if (entry.prepare) {
      LoadProgress progress;
      prepareSafely(entry.name, entry.prepare, progress);
    }
  }
  current_ = target;
  engine.replaceActiveScene(entry.name, target, [&entry](Scene& scene) {
    if (entry.build) entry.build(scene);
    reportSetup(scene);
  });
  // Marked last, so the handle reports 0.9 until the scene has been replaced. The local pointer
  // keeps it alive after async_ was reset.
  if (activated) activated->done_ = true;
  return true;
}

namespace {
SceneManager* installedScenes = nullptr;
SceneManager* running() { return installedScenes; }
}  // namespace

void SceneManager::install(SceneManager* scenes) { installedScenes = scenes; }
SceneManager* SceneManager::installed() { return installedScenes; }

void SceneManager::LoadScene(std::string_view name) {
  if (auto* m = running()) m->load(name);
}
void SceneManager::LoadScene(int position) {
  if (auto* m = running()) m->load(position);
}
void SceneManager::ReloadScene() {
  if (auto* m = running()) m->reloadCurrent();
}
std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto* m = running();
  // Callers must expect null, both without an installed manager and for an unlisted name.
  return m ? m->loadAsync(name) : nullptr;
}
int SceneManager::GetActiveSceneIndex() {
  auto* m = running();
  return m ? m->currentPosition() : -1;
}
std::string SceneManager::GetActiveSceneName() {
  auto* m = running();
  return m ? m->currentName() : std::string();
}

}  // namespace platform
