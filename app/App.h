#pragma once
// One run of the game on the desktop: the data folder, the engine with every service (started
// through platform::Runtime, so play has physics from the first frame), the window or the
// off-screen context, devices, recording, replay and the exit files (dump, screenshot). The app
// reads the scene and feeds it input; it never decides play.
//
//   App app(config, hooks);
//   int code = app.start();      // 0, or the exit code of a failed start
//   if (code == 0) code = app.run();
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/GameHooks.h"
#include "app/InputEvent.h"

struct SDL_Window;

namespace platform {
class Engine;
class PreferenceStore;
class Runtime;
}  // namespace platform

namespace app {

class App {
 public:
  App(AppConfig config, GameHooks hooks);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Sets everything up. Returns 0, 1 for a start-up failure or 2 for a bad argument that only
  // shows now (an unknown --scene); error() then holds the one-line cause.
  int start();
  // Runs frames until --frames, the end of a replay or the window closing, then finishes.
  // Returns the exit code: 0, or 1 when a replay line fails.
  int run();

  // One frame: devices or replay, then engine.frame. False when the run should stop (and
  // exitCode() says how).
  bool step();
  // Writes the exit files (recording end, dump, screenshot) and closes the devices. Returns the
  // exit code. run() calls it; a test that steps by hand calls it itself.
  int finish();

  const std::string& error() const { return error_; }
  int exitCode() const { return exitCode_; }
  int frameIndex() const { return frame_; }
  platform::Runtime& runtime() { return *runtime_; }
  platform::Engine& engine() { return *engine_; }
  SDL_Window* window() const;  // null when headless
  bool drawing() const;        // a GL context exists (window or off-screen)
  void screenSize(int& width, int& height) const {
    width = width_;
    height = height_;
  }

 private:
  struct Devices;

  bool fail(int code, std::string message);
  bool openPrefs(const std::filesystem::path& path, bool logFileOpen);  // false: in memory
  bool openVideo();
  void pollDevices();
  void feed(const InputEvent& event);  // records, applies bindings, hands it to the engine
  void applyBinding(const InputEvent& event);
  void resizeSurface(int width, int height);
  void draw();
  void updateOverlay();
  float nextDelta();
  void monkeyInput();                  // --monkey: this frame's random input
  bool monkeyWatch(float dt);          // --monkey: false (and exit 1) once the game looks stuck
  void autopilotInput();               // --autopilot: this frame's presses and steering
  void line(const std::string& text);  // the front-end's own log line

  AppConfig config_;
  GameHooks hooks_;
  // Torn down in reverse: the runtime first (its objects may still log and save), then the
  // store, then the devices and the log.
  std::unique_ptr<Devices> d_;
  std::unique_ptr<platform::PreferenceStore> prefs_;
  std::unique_ptr<platform::Runtime> runtime_;
  platform::Engine* engine_ = nullptr;  // the runtime's
  std::string error_;
  int exitCode_ = 0;
  int frame_ = 0;
  int width_ = 0, height_ = 0;
  bool quit_ = false;
  bool started_ = false;
  bool finished_ = false;
  bool overlay_ = false;
  std::vector<InputEvent> scratch_;
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace app
