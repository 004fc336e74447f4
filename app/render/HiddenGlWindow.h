#pragma once
// A hidden SDL window with an OpenGL ES 3.0 context, for the renderer's tests and benchmark
// (under Xvfb on machines without a screen). Not used by the game program, which has its own
// window.
#include <string>

struct SDL_Window;

namespace app {

class HiddenGlWindow {
 public:
  HiddenGlWindow() = default;
  ~HiddenGlWindow();
  HiddenGlWindow(const HiddenGlWindow&) = delete;
  HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;

  // Opens the window and makes its context current; on failure says why.
  bool create(int width, int height, std::string& error);
  void resize(int width, int height);
  void swap();
  void destroy();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdl_ = false;
};

}  // namespace app
