#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <random>

#include "app/AudioDevice.h"
#include "app/DesktopHost.h"
#include "app/DeviceInput.h"
#include "app/Dump.h"
#include "app/FrameRenderer.h"
#include "app/HostLog.h"
#include "app/LogFile.h"
#include "app/OffscreenContext.h"
#include "app/PngWriter.h"
#include "app/Replay.h"
#include "app/Window.h"
#include "host/AndroidTool.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"  // UiSystem.h alone lacks Button

#ifndef IRONFORM_VERSION
#define IRONFORM_VERSION "0.0.0"
#endif

namespace app {
namespace {

// Touch ids of the fingers that key and pad bindings put on their buttons, clear of SDL's.
constexpr int kBindingTouchBase = 100;
constexpr float kHeadlessDt = 1.0f / 60.0f;

}  // namespace

struct App::Devices {
  LogFile log;
  bool sdlVideo = false;
  Window window;
  OffscreenContext offscreen;
  bool drawing = false;
  FrameRenderer renderer;
  DeviceInput input;
  std::unique_ptr<platform::AudioMixer> mixer;  // outlives the device that pulls from it
  AudioDevice audio;
  std::unique_ptr<ReplayPlayer> replay;
  InputRecorder recorder;
  HostLog hostLog;
  std::unique_ptr<DesktopHost> host;
  platform::UiSystem ui;
};

App::App(AppConfig config, GameHooks hooks)
    : config_(std::move(config)), hooks_(std::move(hooks)), d_(std::make_unique<Devices>()) {}

App::~App() {
  finish();
  engine_.reset();
  if (AndroidTool::bridge() == d_->host.get()) AndroidTool::setBridge(nullptr);
  platform::Prefs::install(nullptr);
  prefs_.reset();
  bool sdl = d_->sdlVideo;
  d_.reset();
  if (sdl) SDL_Quit();
}

SDL_Window* App::window() const { return d_->window.handle(); }
bool App::drawing() const { return d_->drawing; }

bool App::fail(int code, std::string message) {
  exitCode_ = code;
  error_ = std::move(message);
  d_->log.appLine(error_);
  return false;
}

void App::line(const std::string& text) { d_->log.appLine(text); }

int App::start() {
  // The data folder: saved progress and the log.
  std::filesystem::path dir =
      config_.dataDir.empty() ? platform::SqlitePreferenceStore::defaultDataDir() : config_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    fail(1, "cannot create the data folder " + dir.string());
    return exitCode_;
  }
  std::string why;
  if (!d_->log.open(dir / "ironform.log", config_.verbose, why))
    std::fprintf(stderr, "ironform: %s; going on without a log file\n", why.c_str());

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
  if (config_.seed) seed = *config_.seed;
  else if (d_->replay && d_->replay->script().seed) seed = *d_->replay->script().seed;
  else seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  if (!config_.record.empty() && !d_->recorder.open(config_.record, seed, why)) {
    fail(1, "record: " + why);
    return exitCode_;
  }
  if (!config_.hostLog.empty() && !d_->hostLog.open(config_.hostLog, why)) {
    fail(1, why);
    return exitCode_;
  }

  if (!openVideo()) return exitCode_;

  prefs_ = platform::SqlitePreferenceStore::open(dir / "prefs.sqlite");
  platform::Prefs::install(prefs_.get());

  d_->host = std::make_unique<DesktopHost>(config_.channel, config_.hostLog.empty() ? nullptr : &d_->hostLog);
  AndroidTool::setBridge(d_->host.get());
  d_->host->setExitHandler([this] { quit_ = true; });  // the game's exit: stop after this frame

  engine_ = std::make_unique<platform::Engine>();
  engine_->addSystem(&d_->ui, platform::UiSystem::kPriority);
  engine_->setDrawHook([this] { draw(); });
  platform::Random::seed(seed);

  if (hooks_.registerScenes) hooks_.registerScenes(engine_->scenes());
  platform::SceneManager& scenes = engine_->scenes();
  if (scenes.count() == 0) {
    fail(1, "the game registered no scenes");
    return exitCode_;
  }
  if (!config_.scene.empty()) {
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
    if (hooks_.onLevelFlag) hooks_.onLevelFlag(*config_.level);
    else line("--level " + std::to_string(*config_.level) + ": the game reads no level index yet");
  }
  bindingHeld_.assign(hooks_.bindings.size(), std::nullopt);

  line(std::string("ironform ") + IRONFORM_VERSION + (config_.headless ? ", headless" : ", window") +
       ", " + std::to_string(width_) + "x" + std::to_string(height_) + ", seed " +
       std::to_string(seed) + (d_->replay ? ", replaying " + config_.replay.string() : "") +
       (d_->recorder.isOpen() ? ", recording " + config_.record.string() : ""));
  lastFrame_ = std::chrono::steady_clock::now();
  started_ = true;
  return 0;
}

bool App::openVideo() {
  std::string why;
  width_ = config_.width;
  height_ = config_.height;
  if (config_.headless) {
    if (d_->offscreen.create(width_, height_, why)) {
      d_->drawing = true;
    } else {
      std::string notice = "headless: no off-screen OpenGL ES context (" + why + "); drawing skipped";
      line(notice);
      std::fprintf(stderr, "ironform: %s\n", notice.c_str());
    }
  } else {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* noDisplay = "no display to open a window on; run with --headless to play without one";
    auto isSet = [](const char* name) {
      const char* v = SDL_getenv(name);
      return v && *v;
    };
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) {
      // SDL would fall back to drivers that show nothing; without a display there is no window.
      if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return fail(1, noDisplay);
      if (!isSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return fail(1, std::string(noDisplay) + " (" + SDL_GetError() + ")");
    d_->sdlVideo = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(chosen && driver == chosen))
      return fail(1, noDisplay);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      line(std::string("no gamepad support: ") + SDL_GetError());
    if (!d_->window.open(width_, height_, config_.fullscreen, why)) return fail(1, why);
    d_->drawing = true;
    int ww = 0, wh = 0;
    d_->window.windowSize(ww, wh);
    d_->window.drawableSize(width_, height_);
    d_->input.setScreen(ww, wh, width_, height_);
    if (!d_->window.multisampled()) line("no multisampling on this display");
    if (d_->audio.open(why)) {
      d_->mixer = std::make_unique<platform::AudioMixer>(d_->audio.sampleRate());
      platform::AudioOutput::install(d_->mixer.get());
      platform::AudioMixer* mixer = d_->mixer.get();
      d_->audio.connect([mixer](float* out, int frames) { mixer->mix(out, frames); });
      line("audio: " + std::to_string(d_->audio.sampleRate()) + " Hz");
    } else {
      line(why + "; playing silently");
    }
  }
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
  if (config_.frames >= 0 && frame_ >= config_.frames) return false;
  d_->hostLog.setFrame(frame_);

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
    if (result == ReplayPlayer::Result::Finished && config_.frames < 0) return false;
  }

  engine_->frame(nextDelta());
  if (d_->sdlVideo) d_->window.swap();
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
        if (!overlay_) d_->renderer.setOverlayText({});
        continue;
      }
    }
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

void App::feed(const InputEvent& e) {
  d_->recorder.event(frame_, e);
  applyTo(e, engine_->input());
  applyBinding(e);
  if (e.kind == InputEvent::Kind::Size) {
    resizeSurface(static_cast<int>(e.x), static_cast<int>(e.y));
  }
}

void App::applyBinding(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  bool isKey = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
  bool isPad = e.kind == Kind::PadDown || e.kind == Kind::PadUp;
  if (!isKey && !isPad) return;
  bool down = e.kind == Kind::KeyDown || e.kind == Kind::PadDown;
  for (size_t i = 0; i < hooks_.bindings.size(); ++i) {
    const InputBinding& b = hooks_.bindings[i];
    bool matches = isKey ? (b.key && *b.key == e.key) : (b.padButton && *b.padButton == e.button);
    if (!matches) continue;
    int id = kBindingTouchBase + static_cast<int>(i);
    if (down && !bindingHeld_[i]) {
      if (auto centre = buttonCentre(b.button)) {
        engine_->input().touchDown(id, *centre);
        bindingHeld_[i] = *centre;
      }
    } else if (!down && bindingHeld_[i]) {
      engine_->input().touchUp(id, *bindingHeld_[i]);
      bindingHeld_[i].reset();
    }
  }
}

void App::resizeSurface(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (d_->offscreen.valid() && !d_->offscreen.resize(width, height)) {
    line("headless: cannot resize the off-screen surface; drawing skipped");
    d_->drawing = false;
  }
  if (d_->sdlVideo && d_->replay) d_->window.setSize(width, height);
}

void App::draw() {
  if (!d_->drawing) return;
  if (overlay_) updateOverlay();
  d_->renderer.draw(*engine_, width_, height_);
}

void App::updateOverlay() {
  const platform::FrameProfile& p = engine_->profile();
  static constexpr const char* kNames[] = {"scene", "input", "fixed", "update",
                                           "timers", "late", "draw", "removal"};
  char buf[96];
  std::snprintf(buf, sizeof buf, "frame %.2f ms (%.0f fps)", p.total(),
                p.total() > 0 ? 1000.0 / p.total() : 0.0);
  std::string text = buf;
  for (int i = 0; i < platform::FrameProfile::Count; ++i) {
    std::snprintf(buf, sizeof buf, "\n%-8s %6.2f ms", kNames[i], p.milliseconds[static_cast<size_t>(i)]);
    text += buf;
  }
#if defined(IRONFORM_HAVE_RENDERER)
  FrameRenderer::Stats stats = d_->renderer.stats();
  std::snprintf(buf, sizeof buf, "\n%d draw calls, renderer %.2f ms, shadows %.2f ms", stats.drawCalls,
                stats.cpuMs, stats.shadowMs);
  text += buf;
#endif
  d_->renderer.setOverlayText(std::move(text));
}

float App::nextDelta() {
  auto now = std::chrono::steady_clock::now();
  float real = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  if (config_.fixedDt) return *config_.fixedDt;
  if (config_.headless) return kHeadlessDt;
  return frame_ == 0 ? kHeadlessDt : real;
}

int App::finish() {
  if (finished_ || !started_) return exitCode_;
  finished_ = true;
  d_->recorder.finish(frame_);
  std::string why;
  if (!config_.dump.empty() && !writeDump(config_.dump, *engine_, why)) {
    line(why);
    if (exitCode_ == 0) fail(1, why);
  }
  if (!config_.screenshot.empty()) {
    if (!d_->drawing) {
      // Asked for a picture and none can be made: say so rather than exit as if written.
      if (exitCode_ == 0) fail(1, "no screenshot: nothing can be drawn in this run");
    } else {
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
  line("exit " + std::to_string(exitCode_) + " after " + std::to_string(frame_) + " frames");
  d_->hostLog.close();
  d_->audio.close();
  return exitCode_;
}

}  // namespace app
