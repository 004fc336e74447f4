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
  particleProgram_ = gl::buildProgram("particles", shaders::kParticleVertex, shaders::kParticleFragment);
  lineProgram_ = gl::buildProgram("lines", shaders::kLineVertex, shaders::kLineFragment);
  if (!particleProgram_ || !lineProgram_) return false;
  pViewProjection_ = glGetUniformLocation(particleProgram_, "uViewProjection");
  pRight_ = glGetUniformLocation(particleProgram_, "uCameraRight");
  pUp_ = glGetUniformLocation(particleProgram_, "uCameraUp");
  pAdditive_ = glGetUniformLocation(particleProgram_, "uAdditive");
  lViewProjection_ = glGetUniformLocation(lineProgram_, "uViewProjection");
  lAdditive_ = glGetUniformLocation(lineProgram_, "uAdditive");
  glGenVertexArrays(1, &particleArray_);
  glGenVertexArrays(1, &lineArray_);
  additive_.reserve(2048);
  blended_.reserve(2048);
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
    const Matrix4 local = ps->worldSpace ? Matrix4(1.0f) : ps->transform().localToWorldMatrix();
    for (int i = 0; i < count; ++i) {
      const Particle& p = particles[i];
      const Vector3 at = ps->worldSpace ? p.position : Vector3(local * Vector4(p.position, 1));
      const Color c = tinted(p.color, material);
      Billboard b{{at.x, at.y, at.z, p.size}, {c.r, c.g, c.b, c.a}, p.rotation * math::kDeg2Rad,
                  glm::dot(at - view.cameraPosition, view.cameraForward)};
      if (b.depth > -p.size) out.push_back(b);  // behind the camera: nothing to see
    }
  }
  std::sort(blended_.begin(), blended_.end(),
            [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
}

void EffectsDraw::gatherLines(const FrameView& view) {
  additiveLines_.clear();
  blendedLines_.clear();
  for (LineRenderer* line : LineRenderer::active()) {
    const int n = line->positionCount();
    if (n < 2) continue;
    const Material* material = line->sharedMaterial().get();
    auto& out = isAdditive(material) ? additiveLines_ : blendedLines_;
    Vector3 previous = line->worldPosition(0);
    for (int i = 1; i < n; ++i) {
      const Vector3 next = line->worldPosition(i);
      const float t0 = static_cast<float>(i - 1) / static_cast<float>(n - 1);
      const float t1 = static_cast<float>(i) / static_cast<float>(n - 1);
      // Broad side towards the camera: across the segment and across the view ray.
      const Vector3 along = next - previous;
      Vector3 side = glm::cross(along, previous - view.cameraPosition);
      side = math::sqrMagnitude(side) > 1e-12f ? glm::normalize(side) : view.cameraRight;
      const float w0 = math::lerpUnclamped(line->startWidth, line->endWidth, t0) * 0.5f;
      const float w1 = math::lerpUnclamped(line->startWidth, line->endWidth, t1) * 0.5f;
      const Color c0 = tinted(lerp(line->startColor, line->endColor, t0), material);
      const Color c1 = tinted(lerp(line->startColor, line->endColor, t1), material);
      auto vertex = [](const Vector3& p, const Color& c, float across) {
        return LineVertex{{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, across};
      };
      const LineVertex a = vertex(previous - side * w0, c0, -1), b = vertex(previous + side * w0, c0, 1);
      const LineVertex c = vertex(next + side * w1, c1, 1), d = vertex(next - side * w1, c1, -1);
      out.insert(out.end(), {a, b, c, a, c, d});
      previous = next;
    }
  }
}

void EffectsDraw::drawParticles(const FrameView& view, std::vector<Billboard>& list, bool additive,
                                gl::DrawCounter& counter) {
  if (list.empty()) return;
  particleBuffer_.upload(GL_ARRAY_BUFFER, list.data(), list.size() * sizeof(Billboard));
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(pViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform3fv(pRight_, 1, &view.cameraRight.x);
  glUniform3fv(pUp_, 1, &view.cameraUp.x);
  glUniform1f(pAdditive_, additive ? 1.0f : 0.0f);
  glBindVertexArray(particleArray_);
  const auto stride = static_cast<GLsizei>(sizeof(Billboard));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
  glVertexAttribDivisor(2, 1);
  if (additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::drawArraysInstanced(counter, GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.size()));
}

void EffectsDraw::drawLines(const FrameView& view, std::vector<LineVertex>& list, bool additive,
                            gl::DrawCounter& counter) {
  if (list.empty()) return;
  lineBuffer_.upload(GL_ARRAY_BUFFER, list.data(), list.size() * sizeof(LineVertex));
  glUseProgram(lineProgram_);
  glUniformMatrix4fv(lViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform1f(lAdditive_, additive ? 1.0f : 0.0f);
  glBindVertexArray(lineArray_);
  const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(28));
  if (additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::drawArrays(counter, GL_TRIANGLES, 0, static_cast<GLsizei>(list.size()));
}

void EffectsDraw::draw(const FrameView& view, gl::DrawCounter& counter) {
  gatherParticles(view);
  gatherLines(view);
  if (additive_.empty() && blended_.empty() && additiveLines_.empty() && blendedLines_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  drawLines(view, blendedLines_, false, counter);
  drawParticles(view, blended_, false, counter);
  drawLines(view, additiveLines_, true, counter);
  drawParticles(view, additive_, true, counter);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace app
