#pragma once
// The renderer the front-end draws with: app::Renderer (app/render/) once it is built, else a
// temporary stand-in that only clears to the main camera's background colour. Included by the
// front-end's own .cpp files only (IRONFORM_HAVE_RENDERER is set on ironform_app).
#include <cstdint>
#include <string>
#include <vector>

#if defined(IRONFORM_HAVE_RENDERER)
#include "app/render/Renderer.h"
namespace app {
using FrameRenderer = Renderer;
}
#else
namespace platform {
class Engine;
}
namespace app {
class FrameRenderer {
 public:
  bool initialize() { return true; }
  void draw(platform::Engine& engine, int width, int height);
  void readPixels(int width, int height, std::vector<uint8_t>& rgba);  // rows top-down
  void setOverlayText(std::string text) { overlay_ = std::move(text); }

 private:
  std::string overlay_;
};
}  // namespace app
#endif
