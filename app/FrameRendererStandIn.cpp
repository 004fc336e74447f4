// The stand-in renderer, used until app/render/ is built (see FrameRenderer.h).
#include "app/FrameRenderer.h"

#if !defined(IRONFORM_HAVE_RENDERER)
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/Camera.h"

namespace app {

// Clears the window to the main camera's background, or to a dark grey while there is no main
// camera. Alpha is always cleared to 1, whatever the camera's colour holds.
void FrameRenderer::draw(platform::Engine&, int width, int height) {
  platform::Color c(0.1f, 0.1f, 0.12f, 1);
  if (platform::Camera* camera = platform::Camera::main()) c = camera->backgroundColor;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Reads the window's framebuffer as four bytes a pixel, so a 640x480 image takes 1,228,800 bytes.
// Any earlier content of rgba is replaced.
void FrameRenderer::readPixels(int width, int height, std::vector<uint8_t>& rgba) {
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  GLuint resolve = 0, colour = 0;
  if (sampleBuffers > 0) {
    // OpenGL ES reads no multisampled framebuffer: resolve into a plain one first.
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // The blit needs the window's own colour format.
    GLint alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    // OpenGL ES also wants equal source and destination rectangles when resolving, hence the same
    // width and height throughout.
    glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glGenFramebuffers(1, &resolve);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit wrote to the draw framebuffer; glReadPixels takes from the read binding, which must
    // now point at the resolved copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (resolve) {
    // The window's framebuffer is bound again before the temporary objects are deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &resolve);
    glDeleteRenderbuffers(1, &colour);
  }
  // GL reads bottom-up; callers get rows top-down, as from app::Renderer.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
  // places and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::copy(a, a + row, swap.data());
    std::copy(b, b + row, a);
    std::copy(swap.data(), swap.data() + row, b);
  }
}

}  // namespace app
#endif
