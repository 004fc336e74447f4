#pragma once
// Smooth edges without multisampling: the 3D view is drawn into an off-screen picture, which a
// full-screen pass then copies into the frame with its stair-stepped edges blended (Shaders.h
// says how). Costs one extra full-screen pass; flat areas leave it after five reads.
#include <epoxy/gl.h>

#include "app/render/GlProgram.h"

namespace app {

class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  bool initialize();

  // Binds the off-screen picture of width × height (with its own depth buffer) for the 3D view.
  // False, with one log line, when this context cannot make it: draw straight to the frame then.
  bool begin(int width, int height);

  // Draws the smoothed picture over the whole of `target`; leaves `target` bound.
  void finish(GLuint target, gl::DrawCounter& counter);

 private:
  void release();

  GLuint program_ = 0;
  GLint picture_ = -1, texel_ = -1;
  GLuint emptyArray_ = 0;  // the triangle comes from gl_VertexID
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

}  // namespace app
