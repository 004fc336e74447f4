#pragma once
// The game window: SDL2 with an OpenGL ES 3.0 context, multisampled where the driver offers it.
#include <string>

struct SDL_Window;

namespace app {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // SDL's video must be running. On failure says why (one line).
  bool open(int width, int height, bool fullscreen, std::string& error);
  void close();

  void swap();
  void drawableSize(int& width, int& height) const;  // pixels, for drawing and input
  void windowSize(int& width, int& height) const;    // points, as mouse events come
  void setSize(int width, int height);
  void toggleFullscreen();
  bool multisampled() const { return samples_ > 0; }
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int samples_ = 0;
};

}  // namespace app
