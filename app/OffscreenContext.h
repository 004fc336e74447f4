#pragma once
// Headless drawing: an OpenGL ES 3.0 context on an off-screen EGL pbuffer (Mesa's surfaceless
// platform where it exists, else the default EGL display), so headless runs can draw and take
// screenshots with no display at all.
#include <string>

namespace app {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Creates the context and makes it current; on failure says why (one line).
  bool create(int width, int height, std::string& error);
  bool resize(int width, int height);  // a new pbuffer of that size, made current
  void destroy();
  // Ends a frame: with no swap to pace it, a software driver would otherwise queue every frame's
  // commands and grow without bound. A flush hands the frame over and keeps its queue short;
  // waiting for it to finish would cost time and save little more.
  void finishFrame();
  bool valid() const { return context_ != nullptr; }

 private:
  void* display_ = nullptr;  // EGLDisplay
  void* config_ = nullptr;   // EGLConfig
  void* context_ = nullptr;  // EGLContext
  void* surface_ = nullptr;  // EGLSurface
};

}  // namespace app
