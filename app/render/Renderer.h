#pragma once
// The desktop renderer: draws one whole frame of the engine's scene with OpenGL ES 3.0 (through
// libepoxy) — the sun's shadow map, sky, every visible mesh renderer batched by mesh and material
// into instanced draws, particles as billboards, lines as ribbons, then the UI canvases and the
// frame-time overlay.
// It reads the scene and never changes it. The caller owns the GL context (an SDL window's, or a
// hidden one for screenshots and tests) and makes it current before every call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and makes the GL objects; a GL ES 3 context is current. False (with a
  // log line saying why) when the context cannot run them.
  bool initialize();

  // One whole frame into the current framebuffer of width × height pixels: the 3D scene seen by
  // the main camera, particles, lines, then the UI and the overlay.
  void draw(platform::Engine& engine, int width, int height);

  // The last frame's pixels, RGBA, rows top-down (GL reads bottom-up; the rows are flipped).
  void readPixels(int width, int height, std::vector<uint8_t>& rgba);

  struct Stats {
    int drawCalls = 0;        // GL draw calls of the last frame
    double cpuMs = 0;         // the renderer's own CPU work in draw(): culling, batching, effects
                              // and UI building (time inside the GL driver excluded)
    double driverMs = 0;      // time inside the driver's draws, uploads and copies (on Mesa's
                              // software renderer this includes its vertex shading)
    double frameMs = 0;       // wall-clock time of draw() in all
    double shadowMs = 0;      // wall-clock time of the shadow map pass (part of frameMs)
    int shadowCasters = 0;    // mesh ranges drawn into the shadow map
    int shadowDrawCalls = 0;  // of drawCalls, those of the shadow map (one per mesh shape)
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int samples = 0;             // multisampling of the 3D view (0: off)
    bool edgesSmoothed = false;  // the edge-smoothing pass ran
    double aaMs = 0;  // wall-clock time of the edge-smoothing pass (part of frameMs); its whole
                      // cost only with setWaitForPasses(true)
  };
  Stats stats() const;

  // The sun's shadows: opaque meshes cast them into one map covering an area around a point
  // ahead of the main camera (where the player is), fading out at its edge. The environment
  // variable IRONFORM_SHADOWS=0 turns them off from the start, =N picks an N-texel map.
  struct ShadowSettings {
    bool enabled = true;
    int mapSize = 2048;    // texels on a side, 64 to 4096 (1024 on a software rasteriser)
    float distance = 100;  // metres ahead of the camera that shadows reach
  };
  void setShadowSettings(const ShadowSettings& settings);
  ShadowSettings shadowSettings() const;

  // Smooth edges where the 3D view is not multisampled (a software rasteriser, or
  // IRONFORM_MSAA=0): a full-screen pass over the view before the UI. On by default; the
  // environment variable IRONFORM_AA=0 turns it off from the start.
  void setEdgeSmoothing(bool on);
  bool edgeSmoothing() const;

  // Waits for the GPU before and after the edge-smoothing pass, so that stats().aaMs holds its
  // whole cost (benchmarks). Off in play, where the wait would stall the pipeline.
  void setWaitForPasses(bool wait);

  // Lines of the F3 frame-time overlay, drawn top-left when non-empty.
  void setOverlayText(std::string text);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace app
