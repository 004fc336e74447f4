/*
 * Runs the game on the desktop from start-up to exit code. start() checks paths, opens the log,
 * video and store, then builds the runtime and queues the first scene. Input from the window, a
 * replay, the monkey or the autopilot goes through feed(), which records it under the current
 * frame number and hands it to the engine before that frame runs. step() gathers input and runs
 * one engine frame, which calls back into draw(). finish() writes the exit files while the runtime
 * still exists. Errors go through fail(), which sets the exit code and message and logs the
 * message.
 */
#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "app/AudioDevice.h"
#include "app/Autopilot.h"
#include "app/Background.h"
#include "app/CrashReport.h"
#include "app/CrashTest.h"
#include "app/DesktopHost.h"
#include "app/DeviceInput.h"
#include "app/Dump.h"
#include "app/FrameRenderer.h"
#include "app/HostLog.h"
#include "app/LogFile.h"
#include "app/Monkey.h"
#include "app/OffscreenContext.h"
#include "app/PngWriter.h"
#include "app/Replay.h"
#include "app/SaveNotice.h"
#include "app/Window.h"
#include "host/AndroidTool.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookError.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/BoundKeyFingers.h"
#include "platform/ui/Ui.h"  // UiSystem.h alone lacks Button

#ifndef IRONFORM_VERSION
#define IRONFORM_VERSION "0.0.0"
#endif

namespace app {
namespace {

// Also the step of a windowed run's first frame, which has no earlier frame to measure from.
constexpr float kHeadlessDt = 1.0f / 60.0f;
constexpr const char* kStoreName = "prefs.sqlite";
constexpr const char* kLogName = "ironform.log";

namespace fs = std::filesystem;

// Two spellings of one file count as the same. weakly_canonical also works on a file that does not
// exist yet, so "data/../data/prefs.sqlite" matches "data/prefs.sqlite". The second test finds one
// file under two names, such as hard links; it needs both files to exist, because fs::equivalent
// reports an error otherwise.
bool samePath(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec) return true;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

// The output files of the run, by their options.
std::vector<std::pair<const char*, fs::path>> outputFiles(const AppConfig& c) {
  // Both path checks below loop over this list, so an output option left out of it would be
  // checked neither for a clash nor for its folder. A path stays empty when its option was not
  // given.
  return {{"--record", c.record},
          {"--dump", c.dump},
          {"--host-log", c.hostLog},
          {"--screenshot", c.screenshot}};
}

// An output file must never replace saved progress (the store or its journals) or the run's log.
std::string overwritesOwnFiles(const AppConfig& c, const fs::path& dir) {
  const fs::path store = dir / kStoreName;
  // SQLite names its side files by adding to the database's full name, as in "prefs.sqlite-wal",
  // so the suffix is joined to the string and does not replace the extension.
  const std::pair<fs::path, const char*> guarded[] = {
      {store, "the saved progress"},
      {store.string() + "-wal", "the saved progress's journal"},
      {store.string() + "-shm", "the saved progress's journal"},
      {store.string() + "-journal", "the saved progress's journal"},
      {dir / kLogName, "the run's log"}};
  for (const auto& [option, file] : outputFiles(c)) {
    if (file.empty()) continue;
    for (const auto& [own, what] : guarded) {
      if (samePath(file, own))
        return std::string(option) + " " + file.string() + " would overwrite " + what + " (" +
               own.string() + ")";
    }
  }
  // An empty string means no clash; otherwise start() logs the text and ends with exit code 2.
  return {};
}

// Files written at the end of the run: their folder must be there before the run starts.
std::string missingFolder(const AppConfig& c) {
  for (const auto& [option, file] : outputFiles(c)) {
    if (file.empty()) continue;
    fs::path folder = file.parent_path();
    // A bare name such as "shot.png" has an empty parent path, which means the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    // With an error code passed in, a folder that cannot be examined gives false instead of an
    // exception and is reported like one that is absent.
    if (!fs::is_directory(folder, ec))
      return std::string(option) + " " + file.string() + ": the folder " + folder.string() +
             " does not exist";
  }
  return {};
}

}  // namespace

// Members are destroyed from the last to the first, so the order here matters. The log comes first
// and so goes last; the renderer goes before the window and the off-screen context it draws into;
// the host goes before the host log it holds a pointer to.
struct App::Devices {
  LogFile log;
  // Set once SDL's video has started. It makes step() poll events and swap the window, and makes
  // the destructor call SDL_Quit.
  bool sdlVideo = false;
  Window window;
  OffscreenContext offscreen;
  // True while there is a context to draw into. It drops to false when the renderer cannot start
  // or the off-screen surface cannot be resized, and the game then runs on without pictures.
  bool drawing = false;
  FrameRenderer renderer;
  DeviceInput input;
  std::unique_ptr<platform::AudioMixer> mixer;  // outlives the device that pulls from it
  AudioDevice audio;
  std::unique_ptr<ReplayPlayer> replay;
  InputRecorder recorder;
  HostLog hostLog;
  std::unique_ptr<DesktopHost> host;
  platform::BoundKeyFingers boundKeys;
  Background background;
  std::unique_ptr<Monkey> monkey;
  std::unique_ptr<Autopilot> autopilot;
  std::string monkeyScene;  // the scene the monkey last reported
};

App::App(AppConfig config, GameHooks hooks)
    : config_(std::move(config)), hooks_(std::move(hooks)), d_(std::make_unique<Devices>()) {}

App::~App() {
  // Does nothing if run() or a test has already finished the run, or if start() failed. It must
  // come before the runtime is dropped, since the dump and the screenshot read from it.
  finish();
  runtime_.reset();
  // The bridge is cleared while the host it points to still exists, and left alone if something
  // else has been installed since.
  if (AndroidTool::bridge() == d_->host.get()) AndroidTool::setBridge(nullptr);
  platform::Prefs::install(nullptr);
  prefs_.reset();
  // The crash reporter was given the log's descriptor, so it has to let go before d_ closes the
  // log.
  CrashReport::detachLog();
  // Copied out because d_ is gone by the time it is needed: SDL_Quit has to follow the destruction
  // of the window and the audio device.
  bool sdl = d_->sdlVideo;
  d_.reset();
  if (sdl) SDL_Quit();
}

SDL_Window* App::window() const { return d_->window.handle(); }
bool App::drawing() const { return d_->drawing; }

// Returns false so that a bool method can end with "return fail(...)". It replaces an earlier code
// and message, which is why finish() tests exitCode_ before calling it.
bool App::fail(int code, std::string message) {
  exitCode_ = code;
  error_ = std::move(message);
  d_->log.appLine(error_);
  return false;
}

void App::line(const std::string& text) { d_->log.appLine(text); }

// The order of the steps matters: path checks before the log is opened, the store and the host
// bridge before the runtime, and the scenes registered before one is chosen. A failure returns at
// once with started_ still false.
int App::start() {
  // The data folder: saved progress and the log.
  std::filesystem::path dir =
      config_.dataDir.empty() ? platform::SqlitePreferenceStore::defaultDataDir() : config_.dataDir;
  std::error_code ec;
  // The result is not looked at here; the test below decides, and it also accepts a folder that
  // was already there.
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    fail(1, "cannot create the data folder " + dir.string());
    return exitCode_;
  }
  // Before anything is opened: the log's own rotation would already lose the previous log.
  if (std::string clash = overwritesOwnFiles(config_, dir); !clash.empty()) {
    fail(2, clash);
    return exitCode_;
  }
  if (std::string missing = missingFolder(config_); !missing.empty()) {
    fail(1, missing);
    return exitCode_;
  }
  std::string why;
  // A log that cannot be opened does not stop the run. The result is passed on to openPrefs(),
  // which then may have to use stderr for its notice.
  bool logged = d_->log.open(dir / kLogName, config_.verbose, why);
  if (!logged) std::fprintf(stderr, "ironform: %s; going on without a log file\n", why.c_str());
  CrashReport::install(d_->log.descriptor());
  // Looked up after the log is opened, since opening it moves the previous run's log to the name
  // ending in ".1".
  if (auto crash = CrashReport::lastCrash(dir / (std::string(kLogName) + ".1")))
    line("the last run crashed (" + *crash + "); its log is " +
         (dir / (std::string(kLogName) + ".1")).string());

  // Replay and recording files, before anything opens a window.
  if (!config_.replay.empty()) {
    auto script = ReplayScript::load(config_.replay, why);
    if (!script) {
      fail(1, "replay: " + why);
      return exitCode_;
    }
    d_->replay = std::make_unique<ReplayPlayer>(std::move(*script));
  }
  uint64_t seed = 0;
  // The first source present wins: --seed, the monkey's seed, the replay's own, then chance. With
  // --seed 5 and --monkey 9 the engine is seeded with 5, while the monkey itself is still built
  // with 9.
  if (config_.seed)
    seed = *config_.seed;
  else if (config_.monkey)
    seed = *config_.monkey;  // a monkey run is the same run again for its seed
  else if (d_->replay && d_->replay->script().seed)
    seed = *d_->replay->script().seed;
  else
    seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  // The seed goes into the recording, so that a later replay can start from the same random
  // numbers.
  if (!config_.record.empty() && !d_->recorder.open(config_.record, seed, why)) {
    fail(1, "record: " + why);
    return exitCode_;
  }
  if (!config_.hostLog.empty() && !d_->hostLog.open(config_.hostLog, why)) {
    fail(1, why);
    return exitCode_;
  }

  if (!openVideo()) return exitCode_;

  bool saving = openPrefs(dir / kStoreName, logged);
  // Installed before the runtime and the scenes exist, so that game code finds a store from its
  // first read.
  platform::Prefs::install(prefs_.get());

  d_->host = std::make_unique<DesktopHost>(config_.channel,
                                           config_.hostLog.empty() ? nullptr : &d_->hostLog);
  AndroidTool::setBridge(d_->host.get());
  if (d_->replay) {
    // A script's host lines: the host's messages to the game's bridge object.
    d_->replay->setHostSender(
        [host = d_->host.get()](const std::string& method, const std::string& text) {
          host->send(DesktopHost::kBridgeObject, method, text);
        });
  }
  d_->host->setExitHandler([this] { quit_ = true; });  // the game's exit: stop after this frame

  runtime_ = std::make_unique<platform::Runtime>();
  engine_ = &runtime_->engine();
  // The engine calls this from inside frame(). The hook is set for undrawn runs too, because
  // draw() returns at once when there is nothing to draw into.
  engine_->setDrawHook([this] { draw(); });
  // Seeded before a scene is loaded, so that random choices made while loading also follow the
  // run's seed.
  platform::Random::seed(seed);
  // Every frame steps by exactly --fixed-dt, even beyond the cap that keeps a slow frame from
  // running too many fixed steps at once.
  if (config_.fixedDt && *config_.fixedDt > platform::Time::maximumDeltaTime)
    platform::Time::maximumDeltaTime = *config_.fixedDt;
  if (!saving) SaveNotice::create(engine_->persistentScene(), 0);

  if (hooks_.registerScenes) hooks_.registerScenes(runtime_->scenes());
  platform::SceneManager& scenes = runtime_->scenes();
  // A replayed or fixed-step run gives the same result with or without drawing, fast or slow.
  scenes.lockLoadsToFrames(d_->replay || config_.fixedDt || config_.autopilot);
  if (scenes.count() == 0) {
    fail(1, "the game registered no scenes");
    return exitCode_;
  }
  if (!config_.scene.empty()) {
    // A negative position means the name is unknown. That is a bad argument, hence exit code 2,
    // and the message lists the names that would have worked.
    if (scenes.positionOf(config_.scene) < 0) {
      std::string names;
      for (int i = 0; i < scenes.count(); ++i) names += (i ? ", " : "") + scenes.nameAt(i);
      fail(2, "--scene '" + config_.scene + "': no such scene (scenes: " + names + ")");
      return exitCode_;
    }
    scenes.load(config_.scene);
  } else {
    scenes.load(0);
  }
  if (config_.level) {
    if (hooks_.onLevelFlag)
      hooks_.onLevelFlag(*config_.level);
    else
      line("--level " + std::to_string(*config_.level) + ": the game reads no level index yet");
  }
  d_->boundKeys.setBindings(hooks_.bindings);
  if (config_.monkey) d_->monkey = std::make_unique<Monkey>(*config_.monkey);
  if (config_.autopilot)
    d_->autopilot =
        std::make_unique<Autopilot>([this](const std::string& text) { d_->log.write(text); });
  if (!config_.crashTest.empty()) {
    auto* crash = engine_->persistentScene().createObject("CrashTest")->addComponent<CrashTest>();
    crash->kind = *CrashTest::kindFromName(config_.crashTest);
  }

  line(std::string("ironform ") + IRONFORM_VERSION +
       (config_.headless ? ", headless" : ", window") + ", " + std::to_string(width_) + "x" +
       std::to_string(height_) + ", seed " + std::to_string(seed) +
       (d_->replay ? ", replaying " + config_.replay.string() : "") +
       (d_->recorder.isOpen() ? ", recording " + config_.record.string() : "") +
       (config_.monkey ? ", monkey " + std::to_string(*config_.monkey) : "") +
       (config_.autopilot ? ", autopilot" : ""));
  lastFrame_ = std::chrono::steady_clock::now();
  // Set last: until then run(), step() and finish() do nothing but report, so a failed start
  // writes no exit files.
  started_ = true;
  return 0;
}

// Leaves prefs_ non-null whichever way it goes, which step() relies on when it calls
// retryFailedWrites() without a test.
bool App::openPrefs(const std::filesystem::path& path, bool logFileOpen) {
  std::string why;
  prefs_ = platform::SqlitePreferenceStore::openFile(path, why);
  if (prefs_) return true;
  prefs_ = std::make_unique<platform::MemoryPreferenceStore>();
  // Once, in the log and (on the main menu) on screen; stderr when there is no log to read.
  std::string notice = "prefs: " + why + "; progress will not be saved this run";
  line(notice);
  if (!logFileOpen && !config_.verbose) std::fprintf(stderr, "ironform: %s\n", notice.c_str());
  return false;
}

bool App::openVideo() {
  std::string why;
  width_ = config_.width;
  height_ = config_.height;
  // noDraw counts only together with headless; a windowed run ignores it.
  if (config_.headless && config_.noDraw) {
    line("headless without drawing");
  } else if (config_.headless) {
    // Failing to get a context is not fatal: the run goes on undrawn, and only a requested
    // screenshot turns that into an error in finish().
    if (d_->offscreen.create(width_, height_, why)) {
      d_->drawing = true;
    } else {
      std::string notice =
          "headless: no off-screen OpenGL ES context (" + why + "); drawing skipped";
      line(notice);
      std::fprintf(stderr, "ironform: %s\n", notice.c_str());
    }
  } else {
    // Without this SDL may catch SIGINT and SIGTERM and turn them into quit events. It takes
    // effect only if set before SDL_Init.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* noDisplay =
        "no display to open a window on; run with --headless to play without one";
    // A variable that is set but empty counts as not set.
    auto isSet = [](const char* name) {
      const char* v = SDL_getenv(name);
      return v && *v;
    };
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) {
      // SDL would fall back to drivers that show nothing; without a display there is no window.
      if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return fail(1, noDisplay);
      // With only an X display present, x11 is asked for by name; with Wayland present the choice
      // is left to SDL.
      if (!isSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return fail(1, std::string(noDisplay) + " (" + SDL_GetError() + ")");
    // Set right after SDL_Init succeeds, so that the destructor shuts SDL down even if a later
    // step here fails.
    d_->sdlVideo = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver that shows nothing is accepted only if it was asked for: SDL_VIDEODRIVER=dummy
    // passes, while falling back to dummy unasked is an error.
    if ((driver == "offscreen" || driver == "dummy") && !(chosen && driver == chosen))
      return fail(1, noDisplay);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      line(std::string("no gamepad support: ") + SDL_GetError());
    if (!d_->window.open(width_, height_, config_.fullscreen, why)) return fail(1, why);
    d_->drawing = true;
    int ww = 0, wh = 0;
    d_->window.windowSize(ww, wh);
    // From here on the size is in pixels, not window units. On a display scaled by two, a 1280x720
    // window can give 2560x1440, and the input needs both sizes to convert positions.
    d_->window.drawableSize(width_, height_);
    d_->input.setScreen(ww, wh, width_, height_);
    if (!d_->window.multisampled()) line("no multisampling on this display");
    if (d_->audio.open(why)) {
      // Built after the device is open because it needs the rate actually granted. It is connected
      // last, since from then on the audio thread calls mix().
      d_->mixer = std::make_unique<platform::AudioMixer>(d_->audio.sampleRate());
      platform::AudioOutput::install(d_->mixer.get());
      platform::AudioMixer* mixer = d_->mixer.get();
      d_->audio.connect([mixer](float* out, int frames) { mixer->mix(out, frames); });
      line("audio: " + std::to_string(d_->audio.sampleRate()) + " Hz");
    } else {
      line(why + "; playing silently");
    }
  }
  // Runs after a context has been made, window or off-screen, as the renderer needs one to start.
  if (d_->drawing && !d_->renderer.initialize()) {
    line("the renderer could not start; drawing skipped");
    d_->drawing = false;
  }
  return true;
}

int App::run() {
  if (!started_) return exitCode_;
  while (step()) {
  }
  return finish();
}

bool App::step() {
  if (!started_ || finished_ || quit_) return false;
  // With --frames 0 no frame runs at all; finish() still writes the exit files.
  if (config_.frames >= 0 && frame_ >= config_.frames) return false;
  d_->hostLog.setFrame(frame_);

  // Gives the game its first screen size and puts it into the recording. In a replay the script is
  // fed later in this same frame, so a recorded size takes over.
  if (frame_ == 0) feed(InputEvent::size(width_, height_));
  pollDevices();
  if (quit_) return false;

  if (d_->replay) {
    std::string why;
    auto result = d_->replay->feed(
        frame_, [this](const InputEvent& e) { feed(e); },
        [](const std::string& name) { return buttonCentre(name); }, why);
    if (result == ReplayPlayer::Result::Failed) {
      fail(1, "replay: " + why);
      return false;
    }
    // A finished script ends the run unless --frames was given: with --frames 600 and a script
    // that ends at frame 100, the game goes on without script input up to frame 600.
    if (result == ReplayPlayer::Result::Finished && config_.frames < 0) return false;
  }

  if (d_->monkey) monkeyInput();
  if (d_->autopilot) autopilotInput();

  // A write that failed in the last frame (a store held by another program) gets one more try.
  prefs_->retryFailedWrites();
  const float dt = nextDelta();
  try {
    engine_->frame(dt);
  } catch (const platform::HookError& e) {
    // The engine is left mid-frame: report where, then stop.
    CrashReport::reportException(e.where(), e.hook(), e.what());
    fail(1, "an exception escaped " + e.hook() + " of " + e.where() + ": " + e.what());
    return false;
  }
  if (d_->monkey && !monkeyWatch(dt)) return false;
  if (d_->sdlVideo) d_->window.swap();
  if (d_->drawing && d_->offscreen.valid()) d_->offscreen.finishFrame();
  // Counted at the very end, so input, the host log and the monkey's messages in this step share
  // one number, and a frame cut short by an exception is not counted.
  ++frame_;
  return true;
}

void App::pollDevices() {
  if (!d_->sdlVideo) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      quit_ = true;
      continue;
    }
    if (auto focus = d_->background.fromDeviceEvent(e)) {
      if (!d_->replay) feed(*focus);  // a replay feeds the recorded ones
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      int ww = 0, wh = 0, pw = 0, ph = 0;
      d_->window.windowSize(ww, wh);
      d_->window.drawableSize(pw, ph);
      d_->input.setScreen(ww, wh, pw, ph);
      // A replay keeps the recorded screen size; the window only follows it.
      if (!d_->replay && (pw != width_ || ph != height_)) feed(InputEvent::size(pw, ph));
      continue;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
        d_->window.toggleFullscreen();
        continue;
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_F3) {
        overlay_ = !overlay_;
        // updateOverlay() runs only while the overlay is on, so the old text has to be cleared
        // here.
        if (!overlay_) d_->renderer.setOverlayText({});
        continue;
      }
    }
    // The presses of these two keys were kept from the game, so their releases are too.
    if (e.type == SDL_KEYUP &&
        (e.key.keysym.scancode == SDL_SCANCODE_F11 || e.key.keysym.scancode == SDL_SCANCODE_F3))
      continue;
    // Gamepads are opened even while replaying, so that they are ready afterwards.
    scratch_.clear();
    d_->input.translate(e, scratch_);
    if (d_->replay) continue;
    for (const InputEvent& ev : scratch_) feed(ev);
  }
}

// The single way in for input. The event is recorded first, under the frame that is about to run.
// No step here may touch scratch_, because callers are looping over it.
void App::feed(const InputEvent& e) {
  d_->recorder.event(frame_, e);
  applyTo(e, runtime_->input());
  applyBinding(e);
  d_->background.apply(e, d_->audio);
  if (e.kind == InputEvent::Kind::Size) {
    resizeSurface(static_cast<int>(e.x), static_cast<int>(e.y));
  }
}

void App::applyBinding(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
    d_->boundKeys.key(e.key, e.kind == Kind::KeyDown, runtime_->input());
  else if (e.kind == Kind::PadDown || e.kind == Kind::PadUp)
    d_->boundKeys.padButton(e.button, e.kind == Kind::PadDown, runtime_->input());
}

void App::resizeSurface(int width, int height) {
  // Stops the size event of frame 0, which repeats the current size, from resizing anything.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (d_->offscreen.valid() && !d_->offscreen.resize(width, height)) {
    line("headless: cannot resize the off-screen surface; drawing skipped");
    d_->drawing = false;
  }
  // In a replay the window takes the recorded size. The resize event this causes is not fed back
  // by pollDevices(), so there is no loop.
  if (d_->sdlVideo && d_->replay) d_->window.setSize(width, height);
}

void App::draw() {
  if (!d_->drawing) return;
  if (overlay_) updateOverlay();
  d_->renderer.draw(*engine_, width_, height_);
}

void App::updateOverlay() {
  const platform::FrameProfile& p = engine_->profile();
  // Indexed together with the profile's milliseconds, so it needs a label for every index below
  // Count, in the same order.
  static constexpr const char* kNames[] = {"scene",  "input", "fixed", "update",
                                           "timers", "late",  "draw",  "removal"};
  char buf[96];
  std::snprintf(buf, sizeof buf, "frame %.2f ms (%.0f fps)", p.total(),
                p.total() > 0 ? 1000.0 / p.total() : 0.0);
  std::string text = buf;
  for (int i = 0; i < platform::FrameProfile::Count; ++i) {
    std::snprintf(buf, sizeof buf, "\n%-8s %6.2f ms", kNames[i],
                  p.milliseconds[static_cast<size_t>(i)]);
    text += buf;
  }
#if defined(IRONFORM_HAVE_RENDERER)
  FrameRenderer::Stats stats = d_->renderer.stats();
  std::snprintf(buf, sizeof buf,
                "\n%d draw calls, renderer %.2f ms, shadows %.2f ms, edges %.2f ms",
                stats.drawCalls, stats.cpuMs, stats.shadowMs, stats.aaMs);
  text += buf;
#endif
  d_->renderer.setOverlayText(std::move(text));
}

float App::nextDelta() {
  auto now = std::chrono::steady_clock::now();
  float real = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  // A fixed step wins over everything, then headless runs take 1/60 s, and only windowed runs
  // follow the clock. Frame 0 is the exception there, as the time since start() says nothing about
  // a frame.
  if (config_.fixedDt) return *config_.fixedDt;
  if (config_.headless) return kHeadlessDt;
  return frame_ == 0 ? kHeadlessDt : real;
}

int App::finish() {
  if (finished_ || !started_) return exitCode_;
  // Set before the work, so that the destructor's later call returns the code without writing the
  // files again.
  finished_ = true;
  std::string why;
  // Here and below, a failure sets the exit code only if it is still 0, so the first cause of a
  // failed run is kept.
  if (!d_->recorder.finish(frame_, why) && exitCode_ == 0) fail(1, "record: " + why);
  if (!config_.dump.empty() && !writeDump(config_.dump, *runtime_, why)) {
    line(why);
    if (exitCode_ == 0) fail(1, why);
  }
  if (!config_.screenshot.empty()) {
    if (!d_->drawing) {
      // Asked for a picture and none can be made: say so rather than exit as if written.
      if (exitCode_ == 0) fail(1, "no screenshot: nothing can be drawn in this run");
    } else {
      // Draws the current state anew without stepping the game, since a window's back buffer is
      // undefined after a swap.
      draw();
      std::vector<uint8_t> rgba;
      d_->renderer.readPixels(width_, height_, rgba);
      if (!writePng(config_.screenshot, width_, height_, rgba, false, why)) {
        if (exitCode_ == 0) fail(1, why);
      } else {
        line("screenshot " + config_.screenshot.string());
      }
    }
  }
#if defined(IRONFORM_HAVE_RENDERER)
  if (d_->drawing && frame_ > 0) {
    // The last frame's cost, so a scripted run shows what the scene asks of the renderer.
    const FrameRenderer::Stats s = d_->renderer.stats();
    char buf[192];
    std::snprintf(buf, sizeof buf,
                  "renderer: %d draw calls (%d for shadows), %d visible, %d culled, cpu %.2f ms, "
                  "driver %.2f ms, shadows %.2f ms",
                  s.drawCalls, s.shadowDrawCalls, s.visibleRenderers, s.culledRenderers, s.cpuMs,
                  s.driverMs, s.shadowMs);
    line(buf);
  }
#endif
  if (!d_->hostLog.close(why) && exitCode_ == 0) fail(1, why);
  line("exit " + std::to_string(exitCode_) + " after " + std::to_string(frame_) + " frames");
  d_->audio.close();
  return exitCode_;
}

void App::monkeyInput() {
  std::vector<platform::VisibleButton> visible;
  platform::UiSystem::collectVisible(&visible, nullptr);
  std::vector<Monkey::Target> targets;
  for (const platform::VisibleButton& b : visible)
    if (b.interactable) targets.push_back({std::string(b.name), b.rect});
  scratch_.clear();
  d_->monkey->act(frame_, targets, width_, height_, scratch_);
  for (const InputEvent& e : scratch_) feed(e);
}

void App::autopilotInput() {
  platform::SceneManager& scenes = runtime_->scenes();
  Autopilot::Frame frame;
  frame.index = frame_;
  frame.scene = scenes.currentName();
  frame.loading = scenes.loading();
  frame.time = static_cast<float>(platform::Time::time);
  scratch_.clear();
  d_->autopilot->act(frame, scratch_);
  for (const InputEvent& e : scratch_) feed(e);
}

// Called after the engine's frame but before the counter moves, so the number it reports is that
// of the frame just run. An empty answer from watch() means the game is not stuck.
bool App::monkeyWatch(float dt) {
  platform::SceneManager& scenes = runtime_->scenes();
  if (scenes.currentName() != d_->monkeyScene) {
    d_->monkeyScene = scenes.currentName();
    line("monkey: scene " + d_->monkeyScene + " at frame " + std::to_string(frame_));
  }
  std::vector<platform::VisibleButton> visible;
  platform::UiSystem::collectVisible(&visible, nullptr);
  Monkey::Watch seen;
  seen.dt = dt;
  seen.frozen = platform::Time::timeScale == 0;
  seen.anyButton = std::any_of(visible.begin(), visible.end(),
                               [](const platform::VisibleButton& b) { return b.interactable; });
  seen.loading = scenes.loading();
  if (std::string stuck = d_->monkey->watch(seen); !stuck.empty())
    return fail(1, "monkey: " + stuck + " (scene " + scenes.currentName() + ", frame " +
                       std::to_string(frame_) + ")");
  return true;
}

}  // namespace app
