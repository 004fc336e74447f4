/*
 * Gives the 3D view a texture and depth buffer to draw into, then draws that texture over a target
 * through the edge shader. After initialize() has succeeded once, each frame calls begin(), draws
 * the view if that returned true, and calls finish(). The buffers are kept between frames and
 * rebuilt when the size changes; one incomplete framebuffer sets failed_, and begin() then refuses
 * for good.
 */
#include "app/render/EdgeSmoothing.h"

#include "app/render/Shaders.h"
#include "platform/core/Log.h"

namespace app {

// The deletes need the context that made these objects to be current still.
EdgeSmoothing::~EdgeSmoothing() {
  release();
  if (program_) glDeleteProgram(program_);
  if (emptyArray_) glDeleteVertexArrays(1, &emptyArray_);
}

bool EdgeSmoothing::initialize() {
  program_ = gl::buildProgram("edges", shaders::kEdgeVertex, shaders::kEdgeFragment);
  if (!program_) return false;
  picture_ = glGetUniformLocation(program_, "uPicture");
  texel_ = glGetUniformLocation(program_, "uTexel");
  glGenVertexArrays(1, &emptyArray_);
  return true;
}

void EdgeSmoothing::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second release() do nothing and make the next begin() build new buffers.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool EdgeSmoothing::begin(int width, int height) {
  if (failed_ || !program_) return false;
  if (!framebuffer_ || width != width_ || height != height_) {
    release();
    // Linear: reading between two pixels mixes them, which is how the pass blends an edge.
    color_ = gl::makeLinearTexture(GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      platform::Log::line(
          "renderer: no off-screen picture for edge smoothing here; edges stay sharp");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      release();
      failed_ = true;
      return false;
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void EdgeSmoothing::finish(GLuint target, gl::DrawCounter& counter) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width_, height_);
  // These three stay off after the pass, so whatever draws next must enable what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glUniform1i(picture_, 0);
  // The step from one pixel to the next in texture coordinates: 1/1280 and 1/720 for a 1280 by 720
  // picture.
  glUniform2f(texel_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  glBindVertexArray(emptyArray_);
  gl::drawArrays(counter, GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The depth mask also governs glClear: left off, the next clear of a depth buffer would do
  // nothing.
  glDepthMask(GL_TRUE);
}

}  // namespace app
