/*
 * Draws a frame of the 3D view with the UI over it, into whichever framebuffer the caller has
 * bound. draw() picks a camera, condenses camera, lights and fog into a FrameView, renders
 * shadows, then draws opaque meshes, sky, blended meshes and effects. The view goes into a
 * multisampled buffer that is resolved, into an off-screen buffer for the edge pass, or straight
 * to the target. initialize() must succeed first, as draw() does nothing until then, and
 * readPixels() reads the target the last draw() recorded.
 */
#include "app/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "app/render/EdgeSmoothing.h"
#include "app/render/EffectsDraw.h"
#include "app/render/FrameView.h"
#include "app/render/GlProgram.h"
#include "app/render/SceneDraw.h"
#include "app/render/UiDraw.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace app {

using namespace platform;

// What lasts from frame to frame. A `samples` of 0 means no multisampling: initialize() turns 1
// into 0, and ensureMultisample() falls back to 0 when the buffers cannot be made.
struct Renderer::State {
  bool ready = false;
  SceneDraw scene;
  EffectsDraw effects;
  UiDraw ui;
  EdgeSmoothing edges;
  bool smoothEdges = true;
  bool waitForPasses = false;
  gl::DrawCounter counter;
  Stats stats;
  ShadowSettings shadows;
  std::string overlay;
  int64_t frame = 0;
  GLint target = 0;  // the framebuffer the caller had bound: the frame ends up there

  // The 3D view is drawn multisampled off-screen and resolved into the target, which works the
  // same for a window and for a pbuffer that the screenshot reads back.
  int samples = 0;
  // Resolving a multisampled buffer needs identical formats on both sides, which a window's
  // buffer need not have; so it resolves into a plain RGBA8 buffer first, then copies on.
  GLuint msFramebuffer = 0, msColor = 0, msDepth = 0, resolveFramebuffer = 0, resolveColor = 0;
  int msWidth = 0, msHeight = 0;

  void ensureMultisample(int width, int height);
  void releaseMultisample();
};

namespace {

Vector3 rgb(const Color& c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

// The main camera if it is enabled, otherwise the active one with the greatest depth, the first
// among equals. Null when there is none; draw() then clears to black and draws just the UI.
Camera* viewingCamera() {
  if (Camera* main = Camera::main(); main && main->isActiveAndEnabled()) return main;
  Camera* best = nullptr;
  for (Camera* c : Camera::active()) {
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

void buildView(const Camera& camera, int width, int height, FrameView& v) {
  v.width = width;
  v.height = height;
  const Transform& t = camera.transform();
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
  v.viewProjection = v.projection * v.view;
  v.cameraPosition = t.position();
  v.cameraForward = t.forward();
  v.cameraRight = t.right();
  v.cameraUp = t.up();
  // For a perspective camera projection[1][1] is 1 / tan(half the vertical field of view), and
  // half the height spans one clip unit: at 60 degrees and 720 rows, 1.732 * 360 is about 624
  // pixels.
  v.pixelsPerUnit = v.projection[1][1] * static_cast<float>(height) * 0.5f;
  const Matrix4& m = v.viewProjection;
  // glm stores columns, so row i takes element i of each column. A point is inside when -w <= x <=
  // w, and likewise for y and z. The left plane is w + x >= 0, which is row 3 plus row 0 applied
  // to the point; the other five follow the same way.
  auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vector4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                             row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (int i = 0; i < 6; ++i) {
    const float length = glm::length(Vector3(planes[i]));
    v.frustum[static_cast<size_t>(i)] = length > 0 ? planes[i] / length : planes[i];
  }

  // The sun is the brightest directional light; without one only the ambient lights the scene.
  const Light* sun = nullptr;
  for (const Light* l : Light::active()) {
    if (l->type == LightType::Directional && (!sun || l->intensity > sun->intensity)) sun = l;
  }
  if (sun) {
    v.sunDirection = sun->transform().forward();
    v.sunColor = rgb(sun->color, sun->intensity);
  } else {
    v.sunDirection = glm::normalize(Vector3(-0.4f, -0.7f, 0.6f));
    v.sunColor = Vector3(0);
  }
  v.ambientSky = rgb(RenderSettings::ambientSkyColor, RenderSettings::ambientIntensity);
  v.ambientGround = rgb(RenderSettings::ambientGroundColor, RenderSettings::ambientIntensity);

  // The four point lights nearest the camera that can reach the view.
  v.pointCount = 0;
  // Kept sorted, nearest first, in step with v.points. With 2, 5 and 9 stored, a light at 4 steps
  // back past 9 and 5 to slot 1, those two move up, and the result is 2, 4, 5, 9.
  float distances[4] = {};
  for (const Light* l : Light::active()) {
    if (l->type != LightType::Point || l->intensity <= 0 || l->range <= 0) continue;
    const Vector3 p = l->transform().position();
    if (!v.visible(p, Vector3(l->range))) continue;
    const float d = math::distance(p, v.cameraPosition);
    int at = v.pointCount;
    while (at > 0 && distances[at - 1] > d) --at;
    if (at >= 4) continue;
    // With four lights held, the shift starts at slot 3 and overwrites the farthest; with fewer,
    // it opens a new slot at the end.
    const int last = std::min(v.pointCount, 3);
    for (int i = last; i > at; --i) {
      distances[i] = distances[i - 1];
      v.points[static_cast<size_t>(i)] = v.points[static_cast<size_t>(i - 1)];
    }
    distances[at] = d;
    v.points[static_cast<size_t>(at)] = {p, l->range, rgb(l->color, l->intensity)};
    v.pointCount = std::min(v.pointCount + 1, 4);
  }

  // The end must lie beyond the start, or the scale would be infinite or negative. From 50 to 250
  // metres it is 1 / 200 = 0.005.
  if (RenderSettings::fog && RenderSettings::fogEndDistance > RenderSettings::fogStartDistance) {
    v.fogColor = rgb(RenderSettings::fogColor);
    v.fogStart = RenderSettings::fogStartDistance;
    v.fogScale = 1.0f / (RenderSettings::fogEndDistance - RenderSettings::fogStartDistance);
  } else {
    v.fogStart = 1e9f;
    v.fogScale = 0;
  }
}

}  // namespace

// Deletes what exists and zeroes the names, so it also clears a half-made set and can run twice.
void Renderer::State::releaseMultisample() {
  if (msFramebuffer) glDeleteFramebuffers(1, &msFramebuffer);
  if (msColor) glDeleteRenderbuffers(1, &msColor);
  if (msDepth) glDeleteRenderbuffers(1, &msDepth);
  if (resolveFramebuffer) glDeleteFramebuffers(1, &resolveFramebuffer);
  if (resolveColor) glDeleteRenderbuffers(1, &resolveColor);
  msFramebuffer = msColor = msDepth = resolveFramebuffer = resolveColor = 0;
  msWidth = msHeight = 0;
}

// Returns at once while the size holds, otherwise rebuilds all the buffers and leaves the caller's
// target bound.
void Renderer::State::ensureMultisample(int width, int height) {
  if (samples < 2 || (msFramebuffer && msWidth == width && msHeight == height)) return;
  releaseMultisample();
  glGenFramebuffers(1, &msFramebuffer);
  glGenRenderbuffers(1, &msColor);
  glGenRenderbuffers(1, &msDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glGenFramebuffers(1, &resolveFramebuffer);
  glGenRenderbuffers(1, &resolveColor);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
  complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) {
    Log::line("renderer: no multisampled framebuffer here; drawing without multisampling");
    releaseMultisample();
    // Stops later frames from trying again, and lets this one use the edge pass if that is on.
    samples = 0;
  }
  msWidth = width;
  msHeight = height;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

Renderer::Renderer() : state_(std::make_unique<State>()) {}

// The GL context must still be current here.
Renderer::~Renderer() { state_->releaseMultisample(); }

bool Renderer::initialize() {
  State& s = *state_;
  if (s.ready) return true;
  // epoxy reports ten times the major version plus the minor, so 30 is 3.0 and 32 prints as 3.2.
  if (epoxy_gl_version() < 30) {
    Log::line("renderer: OpenGL ES 3.0 is needed, this context has " +
              std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10));
    return false;
  }
  if (!s.scene.initialize() || !s.effects.initialize() || !s.ui.initialize() ||
      !s.edges.initialize()) {
    Log::line("renderer: the shaders do not build on this OpenGL ES context");
    return false;
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  s.samples = std::min(4, static_cast<int>(maxSamples));
  // A software rasteriser has the samples but not the speed: resolving 4x costs it more than
  // the rest of the frame. IRONFORM_MSAA=N chooses for any device.
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string device = rendererName ? rendererName : "";
  if (device.find("llvmpipe") != std::string::npos ||
      device.find("softpipe") != std::string::npos ||
      device.find("SwiftShader") != std::string::npos) {
    s.samples = 0;
    s.shadows.mapSize = 1024;  // it fills every texel on the CPU; a quarter as many keep the look
  }
  // Read after the device check, so it overrides that choice. Text that is not a number counts as
  // 0, and 1 becomes 0 below, since one sample smooths nothing.
  if (const char* wanted = std::getenv("IRONFORM_MSAA")) {
    s.samples = std::clamp(std::atoi(wanted), 0, static_cast<int>(maxSamples));
  }
  if (s.samples < 2) s.samples = 0;
  if (const char* wanted = std::getenv("IRONFORM_AA")) s.smoothEdges = std::atoi(wanted) != 0;
  if (const char* wanted = std::getenv("IRONFORM_SHADOWS")) {
    // 0 turns shadows off, 1 to 63 turn them on at the current map size, and 64 or more also set
    // the size, so 2048 gives a 2048 map.
    const int n = std::atoi(wanted);
    s.shadows.enabled = n != 0;
    if (n >= 64) s.shadows.mapSize = n;
  }
  s.ready = true;
  return true;
}

void Renderer::draw(platform::Engine&, int width, int height) {
  State& s = *state_;
  if (!s.ready || width <= 0 || height <= 0) return;
  const auto started = std::chrono::steady_clock::now();
  s.counter.calls = 0;
  ++s.frame;
  // Asked before any pass binds a framebuffer of its own, which would otherwise be the answer.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.target);

  Camera* camera = viewingCamera();
  FrameView view;
  s.counter.driverMs = 0;
  s.stats.shadowMs = 0;
  s.stats.shadowDrawCalls = 0;
  if (camera) {
    buildView(*camera, width, height, view);
    // Shadows first, off-screen, so the view's framebuffer is bound once and never left: a
    // phone's tiled GPU would otherwise write it out and read it back in between.
    s.scene.shadows().begin(view, s.shadows.enabled, s.shadows.mapSize, s.shadows.distance);
    s.scene.gather(view, s.counter, s.frame);
    const auto shadowStart = std::chrono::steady_clock::now();
    const int callsBefore = s.counter.calls;
    s.scene.shadows().draw(s.counter);
    s.stats.shadowDrawCalls = s.counter.calls - callsBefore;
    if (view.shadow.enabled) {
      s.stats.shadowMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shadowStart)
              .count();
    }
  }
  s.ensureMultisample(width, height);
  // Tested after ensureMultisample(), which can give up and set the samples to 0.
  const bool multisampled = s.samples >= 2 && s.msFramebuffer;
  // Without multisampling the view goes off-screen first, for the edge pass to read.
  const bool smoothing = !multisampled && camera && s.smoothEdges && s.edges.begin(width, height);
  if (!smoothing) {
    glBindFramebuffer(GL_FRAMEBUFFER,
                      multisampled ? s.msFramebuffer : static_cast<GLuint>(s.target));
  }
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask and the scissor box, so state left over from earlier draws could
  // keep part of the buffers from being cleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  const Color background = camera ? camera->backgroundColor : Color::black();
  glClearColor(background.r, background.g, background.b, 1);
  {
    gl::DriverTime timed(s.counter);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  if (camera) {
    // Opaque meshes come first and the sky before anything blended, because blending mixes with
    // the colours already in the buffer.
    s.scene.drawOpaque(view, s.counter);
    if (camera->clearFlags == CameraClear::Skybox) s.scene.drawSky(view, s.counter);
    s.scene.drawBlended(view, s.counter);
    s.effects.draw(view, s.counter);
  }
  if (multisampled) {
    gl::DriverTime timed(s.counter);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(s.target));
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.target));
  }
  s.stats.aaMs = 0;
  if (smoothing) {
    // Waiting is the driver's time, not the renderer's own.
    auto wait = [&s] {
      if (!s.waitForPasses) return;
      gl::DriverTime timed(s.counter);
      glFinish();
    };
    // The first wait finishes the 3D work, so the timing covers the edge pass alone; the second
    // holds the clock until that pass is done. With waiting off, aaMs mostly measures issuing the
    // commands.
    wait();
    const auto edgeStart = std::chrono::steady_clock::now();
    s.edges.finish(static_cast<GLuint>(s.target), s.counter);
    wait();
    s.stats.aaMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - edgeStart)
            .count();
  }
  s.stats.edgesSmoothed = smoothing;
  // Comes after the resolve or the edge pass, so neither softens the UI.
  s.ui.draw(width, height, s.overlay, s.counter, s.frame);

  s.stats.drawCalls = s.counter.calls;
  s.stats.visibleRenderers = camera ? s.scene.visible() : 0;
  s.stats.culledRenderers = camera ? s.scene.culled() : 0;
  s.stats.frameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  s.stats.driverMs = s.counter.driverMs;
  s.stats.cpuMs = std::max(0.0, s.stats.frameMs - s.stats.driverMs);
  s.stats.samples = multisampled ? s.samples : 0;
  s.stats.shadowCasters = camera && view.shadow.enabled ? s.scene.shadows().casters() : 0;
}

void Renderer::readPixels(int width, int height, std::vector<uint8_t>& rgba) {
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  if (width <= 0 || height <= 0) return;
  // For a window this is the back buffer, whose contents are undefined after a swap, so read
  // before swapping.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(state_->target));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows run bottom-up; pictures run top-down.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> row(stride);
  // Swaps rows in pairs from the outside in: of 5 rows, 0 with 4, then 1 with 3, and the middle
  // one stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * stride;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * stride;
    std::copy(a, a + stride, row.data());
    std::copy(b, b + stride, a);
    std::copy(row.data(), row.data() + stride, b);
  }
}

Renderer::Stats Renderer::stats() const { return state_->stats; }

// Replaces all the settings, including a map size initialize() chose, so start from
// shadowSettings() to change just one. The next draw() uses them.
void Renderer::setShadowSettings(const ShadowSettings& settings) { state_->shadows = settings; }

Renderer::ShadowSettings Renderer::shadowSettings() const { return state_->shadows; }

// Has no effect while multisampling is on. If called before initialize(), IRONFORM_AA can still
// overrule it.
void Renderer::setEdgeSmoothing(bool on) { state_->smoothEdges = on; }

bool Renderer::edgeSmoothing() const { return state_->smoothEdges; }

void Renderer::setWaitForPasses(bool wait) { state_->waitForPasses = wait; }

void Renderer::setOverlayText(std::string text) { state_->overlay = std::move(text); }

}  // namespace app
