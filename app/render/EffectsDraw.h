#pragma once
// Particles as camera-facing billboards and lines as camera-facing ribbons, after the meshes.
// Each kind takes at most two draws a frame: one additive (fire, flashes, lasers) and one
// alpha-blended (smoke, dust).
#include <epoxy/gl.h>

#include <vector>

#include "app/render/FrameView.h"
#include "app/render/GlProgram.h"

namespace app {

class EffectsDraw {
 public:
  bool initialize();
  ~EffectsDraw();
  void draw(const FrameView& view, gl::DrawCounter& counter);

 private:
  struct Billboard {
    float center[4];  // xyz, size
    float color[4];
    float rotation;
    float depth;  // for sorting smoke far to near; not sent
  };
  struct LineVertex {
    float position[3];
    float color[4];
    float across;
  };
  void gatherParticles(const FrameView& view);
  void gatherLines(const FrameView& view);
  // Draw `count` items from `first` of the frame's one upload (blended ones, then additive).
  void drawParticles(const FrameView& view, size_t first, size_t count, bool additive,
                     gl::DrawCounter& counter);
  void drawLines(const FrameView& view, size_t first, size_t count, bool additive,
                 gl::DrawCounter& counter);

  GLuint particleProgram_ = 0, lineProgram_ = 0;
  GLuint particleArray_ = 0, lineArray_ = 0;
  GLint pViewProjection_ = -1, pRight_ = -1, pUp_ = -1, pAdditive_ = -1;
  GLint lViewProjection_ = -1, lAdditive_ = -1;
  std::vector<Billboard> additive_, blended_;
  std::vector<LineVertex> additiveLines_, blendedLines_;
  gl::StreamBuffer particleBuffer_, lineBuffer_;
};

}  // namespace app
