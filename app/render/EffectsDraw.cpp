/*
 * Draws the active particle systems and line renderers as transparent effects. Each frame draw()
 * gathers them into blended and additive lists, joins the two lists of a kind into one buffer with
 * the blended entries first, and draws each part with its own blend function. The lists are
 * members that are cleared and refilled, so their memory is reused from frame to frame.
 * initialize() must have succeeded before draw() is called.
 */
#include "app/render/EffectsDraw.h"

#include <algorithm>

#include "app/render/Shaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace app {

using namespace platform;

namespace {

bool isAdditive(const Material* m) {
  return !m || m->shader() == ShaderKind::Additive;  // no material: a glow
}

// Multiplies channel by channel, alpha included, so a material alpha of 0.5 halves the effect's
// own alpha.
Color tinted(const Color& a, const Material* m) {
  if (!m) return a;
  const Color c = m->color();
  return {a.r * c.r, a.g * c.g, a.b * c.b, a.a * c.a};
}

}  // namespace

EffectsDraw::~EffectsDraw() {
  if (particleProgram_) glDeleteProgram(particleProgram_);
  if (lineProgram_) glDeleteProgram(lineProgram_);
  if (particleArray_) glDeleteVertexArrays(1, &particleArray_);
  if (lineArray_) glDeleteVertexArrays(1, &lineArray_);
}

bool EffectsDraw::initialize() {
  particleProgram_ =
      gl::buildProgram("particles", shaders::kParticleVertex, shaders::kParticleFragment);
  lineProgram_ = gl::buildProgram("lines", shaders::kLineVertex, shaders::kLineFragment);
  // If only one program was built, the destructor still deletes it.
  if (!particleProgram_ || !lineProgram_) return false;
  pViewProjection_ = glGetUniformLocation(particleProgram_, "uViewProjection");
  pRight_ = glGetUniformLocation(particleProgram_, "uCameraRight");
  pUp_ = glGetUniformLocation(particleProgram_, "uCameraUp");
  pAdditive_ = glGetUniformLocation(particleProgram_, "uAdditive");
  lViewProjection_ = glGetUniformLocation(lineProgram_, "uViewProjection");
  lAdditive_ = glGetUniformLocation(lineProgram_, "uAdditive");
  glGenVertexArrays(1, &particleArray_);
  glGenVertexArrays(1, &lineArray_);
  // Starting room only; the lists grow past these sizes when a frame needs more.
  additive_.reserve(2048);
  blended_.reserve(4096);
  additiveLines_.reserve(256);
  blendedLines_.reserve(256);
  return true;
}

void EffectsDraw::gatherParticles(const FrameView& view) {
  additive_.clear();
  blended_.clear();
  for (ParticleSystem* ps : ParticleSystem::active()) {
    const int count = ps->particleCount();
    if (count == 0) continue;
    const Material* material = ps->material.get();
    auto& out = isAdditive(material) ? additive_ : blended_;
    const Particle* particles = ps->particles();
    // Fetched once per system, as its particles share it. The w of 1 in the product below is what
    // lets the object's position count.
    const Matrix4 local = ps->worldSpace ? Matrix4(1.0f) : ps->transform().localToWorldMatrix();
    for (int i = 0; i < count; ++i) {
      const Particle& p = particles[i];
      const Vector3 at = ps->worldSpace ? p.position : Vector3(local * Vector4(p.position, 1));
      const Color c = tinted(p.color, material);
      // The first three members are what drawParticles() feeds to the shader, so their order must
      // match its offsets. The depth of the centre along the camera's forward direction serves the
      // test and the sort here.
      Billboard b{{at.x, at.y, at.z, p.size},
                  {c.r, c.g, c.b, c.a},
                  p.rotation * math::kDeg2Rad,
                  glm::dot(at - view.cameraPosition, view.cameraForward)};
      // The margin keeps a particle whose centre is just behind the camera but whose square may
      // reach in front: with size 2, depth -1.5 stays and depth -2 is dropped.
      if (b.depth > -p.size) out.push_back(b);  // behind the camera: nothing to see
    }
  }
  // Blending over the picture depends on order, so the farthest comes first, across all systems
  // together. Additive sums come out the same in any order, so that list is left unsorted.
  std::sort(blended_.begin(), blended_.end(),
            [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
}

void EffectsDraw::gatherLines(const FrameView& view) {
  additiveLines_.clear();
  blendedLines_.clear();
  for (LineRenderer* line : LineRenderer::active()) {
    const int n = line->positionCount();
    // One point makes no segment, and this also keeps n - 1 below from being zero.
    if (n < 2) continue;
    const Material* material = line->sharedMaterial().get();
    auto& out = isAdditive(material) ? additiveLines_ : blendedLines_;
    Vector3 previous = line->worldPosition(0);
    for (int i = 1; i < n; ++i) {
      const Vector3 next = line->worldPosition(i);
      // Width and colour follow the point's index, not the length covered: with 5 points the
      // second segment runs from 0.25 to 0.5 however long it is.
      const float t0 = static_cast<float>(i - 1) / static_cast<float>(n - 1);
      const float t1 = static_cast<float>(i) / static_cast<float>(n - 1);
      // Broad side towards the camera: across the segment and across the view ray.
      const Vector3 along = next - previous;
      Vector3 side = glm::cross(along, previous - view.cameraPosition);
      // The cross product vanishes when the segment has no length or points straight along the
      // view ray. Normalizing it would then divide by zero, so the camera's right takes its place.
      side = math::sqrMagnitude(side) > 1e-12f ? glm::normalize(side) : view.cameraRight;
      const float w0 = math::lerpUnclamped(line->startWidth, line->endWidth, t0) * 0.5f;
      const float w1 = math::lerpUnclamped(line->startWidth, line->endWidth, t1) * 0.5f;
      const Color c0 = tinted(lerp(line->startColor, line->endColor, t0), material);
      const Color c1 = tinted(lerp(line->startColor, line->endColor, t1), material);
      auto vertex = [](const Vector3& p, const Color& c, float across) {
        return LineVertex{{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, across};
      };
      const LineVertex a = vertex(previous - side * w0, c0, -1),
                       b = vertex(previous + side * w0, c0, 1);
      const LineVertex c = vertex(next + side * w1, c1, 1), d = vertex(next - side * w1, c1, -1);
      // a and b are the corners at the segment's start, c and d those at its end; the two
      // triangles share the diagonal from a to c. Every segment thus adds six vertices.
      out.insert(out.end(), {a, b, c, a, c, d});
      previous = next;
    }
  }
}

// `first` and `count` are in billboards and refer to the buffer that draw() has just uploaded.
void EffectsDraw::drawParticles(const FrameView& view, size_t first, size_t count, bool additive,
                                gl::DrawCounter& counter) {
  if (count == 0) return;
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(pViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform3fv(pRight_, 1, &view.cameraRight.x);
  glUniform3fv(pUp_, 1, &view.cameraUp.x);
  glUniform1f(pAdditive_, additive ? 1.0f : 0.0f);
  glBindVertexArray(particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
  const auto stride = static_cast<GLsizei>(sizeof(Billboard));
  const size_t base = first * sizeof(Billboard);  // ES 3.0 has no base instance: offset the data
  // Offsets in bytes: centre and size at 0, colour at 16, rotation at 32. They must follow any
  // change to Billboard's layout; its depth is uploaded too, but the stride steps over it.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
  // A divisor of 1 moves the attribute on once per instance, so the four corners of a strip all
  // read the same billboard.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 16));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 32));
  glVertexAttribDivisor(2, 1);
  if (additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    // Alpha has its own source factor so that an opaque target stays opaque: source alpha 0.5 over
    // 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::drawArraysInstanced(counter, GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
}

// `first` and `count` are in vertices. A draw without instances takes a start vertex, so the
// pointers stay at the buffer's beginning and `first` goes into the draw call.
void EffectsDraw::drawLines(const FrameView& view, size_t first, size_t count, bool additive,
                            gl::DrawCounter& counter) {
  if (count == 0) return;
  glUseProgram(lineProgram_);
  glUniformMatrix4fv(lViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform1f(lAdditive_, additive ? 1.0f : 0.0f);
  glBindVertexArray(lineArray_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_.id());
  const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  // Three position floats take 12 bytes and four colour floats 16 more, which puts `across` at 28.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(28));
  if (additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::drawArrays(counter, GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void EffectsDraw::draw(const FrameView& view, gl::DrawCounter& counter) {
  gatherParticles(view);
  gatherLines(view);
  // With nothing to draw, the GL state is left untouched.
  if (additive_.empty() && blended_.empty() && additiveLines_.empty() && blendedLines_.empty())
    return;
  // One upload per kind and frame: refilling a buffer that a draw of this frame still reads
  // would make the driver wait for that draw.
  const size_t blendedParticles = blended_.size(), blendedLines = blendedLines_.size();
  // Appending keeps the blended entries in place, so the counts taken above mark the split: with
  // 10 blended and 4 additive billboards, the additive draw starts at 10 and takes 4. From here on
  // blended_ and blendedLines_ hold both kinds, until the next gather clears them.
  blended_.insert(blended_.end(), additive_.begin(), additive_.end());
  blendedLines_.insert(blendedLines_.end(), additiveLines_.begin(), additiveLines_.end());
  if (!blended_.empty()) {
    particleBuffer_.upload(GL_ARRAY_BUFFER, blended_.data(), blended_.size() * sizeof(Billboard),
                           counter);
  }
  if (!blendedLines_.empty()) {
    lineBuffer_.upload(GL_ARRAY_BUFFER, blendedLines_.data(),
                       blendedLines_.size() * sizeof(LineVertex), counter);
  }
  glEnable(GL_DEPTH_TEST);
  // Effects are tested against the depth already drawn, so nearer solid things hide them, but they
  // write none: otherwise a see-through square would cut out effects drawn later behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Blended effects go first, because one drawn after a glow would cover and dim it.
  drawLines(view, 0, blendedLines, false, counter);
  drawParticles(view, 0, blendedParticles, false, counter);
  drawLines(view, blendedLines, blendedLines_.size() - blendedLines, true, counter);
  drawParticles(view, blendedParticles, blended_.size() - blendedParticles, true, counter);
  glBindVertexArray(0);
  // Depth writes must be on again for later solid drawing and for depth clears. The depth test
  // stays on and culling stays off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace app
