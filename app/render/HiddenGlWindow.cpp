/*
 * Opens and closes an invisible SDL window with its GL context. create() sets up the video
 * subsystem, the window and the context in that order; destroy() undoes whichever of them exist,
 * so it serves failed creation, repeated creation and destruction alike.
 */
#include "app/render/HiddenGlWindow.h"

#include <SDL.h>

namespace app {

HiddenGlWindow::~HiddenGlWindow() { destroy(); }

bool HiddenGlWindow::create(int width, int height, std::string& error) {
  destroy();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  // Noted before the next step can fail, so destroy() matches the SDL_InitSubSystem call with one
  // quit.
  sdl_ = true;
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow("ironform render", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error = std::string("no window: ") + SDL_GetError();
    destroy();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    destroy();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);
  return true;
}

void HiddenGlWindow::resize(int width, int height) {
  if (window_) SDL_SetWindowSize(window_, width, height);
}

void HiddenGlWindow::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void HiddenGlWindow::destroy() {
  // The context goes before its window, and the fields cleared below make a second call do
  // nothing.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  context_ = nullptr;
  window_ = nullptr;
  sdl_ = false;
}

}  // namespace app
