#include "app/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/Shaders.h"
#include "platform/core/Log.h"

namespace app {

using namespace platform;

namespace {

constexpr GLuint kInstanceAttribute = 3;  // the mesh pass's first instance attribute
constexpr GLuint kMeshInstanceVectors = 7;
// How far towards the sun beyond the receivers the depth range reaches: the tallest building's
// roof seen along a low sun. Anything nearer still is flattened onto the near end.
constexpr float kReachTowardsSun = 150.0f;
// The share of the shadow distance that is the radius of the shadowed area; the rest is how far
// ahead of the camera its centre lies, which keeps the player (a few metres ahead) well inside.
constexpr float kRadiusShare = 0.6f;

}  // namespace

ShadowMap::~ShadowMap() {
  release();
  if (program_) glDeleteProgram(program_);
}

bool ShadowMap::initialize() {
  program_ = gl::buildProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  if (!program_) return false;
  lightViewProjection_ = glGetUniformLocation(program_, "uLightViewProjection");
  instances_.reserve(4096);
  sorted_.reserve(4096);
  items_.reserve(4096);
  // A small map from the start, so the mesh program's shadow sampler always has a depth
  // texture with comparison behind it, shadows on or off.
  allocate(16);
  return true;
}

void ShadowMap::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

bool ShadowMap::allocate(int size) {
  release();
  // Linear filtering of a compared depth texture gives a 2 × 2 percentage-closer filter per tap.
  texture_ = gl::makeLinearTexture(GL_DEPTH_COMPONENT16, size, size);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::line("renderer: no " + std::to_string(size) +
              "-texel depth map here; drawing without shadows");
    release();
    failed_ = true;
    return false;
  }
  size_ = size;
  return true;
}

void ShadowMap::begin(FrameView& view, bool enabled, int size, float distance) {
  instances_.clear();
  items_.clear();
  view.shadow = ShadowView{};
  active_ = false;
  const float sun = std::max({view.sunColor.x, view.sunColor.y, view.sunColor.z});
  if (!enabled || failed_ || !program_ || sun <= 0 || !(distance > 0)) return;
  size = std::clamp(size, 64, 4096);
  if (size != size_ && !allocate(size)) return;

  ShadowView& s = view.shadow;
  // The light's frame, like a camera looking along the sunlight; its roll is fixed by world up,
  // so texels keep their place on the ground from frame to frame.
  const Vector3 f = glm::normalize(view.sunDirection);
  const Vector3 up = std::abs(f.y) > 0.99f ? vec::forward : vec::up;
  s.right = glm::normalize(glm::cross(up, f));
  s.up = glm::cross(f, s.right);
  s.forward = f;

  s.radius = distance * kRadiusShare;
  s.focus = view.cameraPosition + view.cameraForward * (distance - s.radius);
  s.texel = 2 * s.radius / static_cast<float>(size);
  // Whole texels only: moving the camera slides the box by exact texels, so no edge crawls.
  s.centerX = std::round(glm::dot(s.right, s.focus) / s.texel) * s.texel;
  s.centerY = std::round(glm::dot(s.up, s.focus) / s.texel) * s.texel;
  const float centerZ = glm::dot(s.forward, s.focus);
  const float nearZ = centerZ - s.radius - kReachTowardsSun;
  s.farZ = centerZ + s.radius;
  const float range = s.farZ - nearZ;

  // World → clip: x and y across the light scaled to ±1, depth along it to -1..1.
  Matrix4 clip(0.0f);
  const float k = 1.0f / s.radius;
  for (int c = 0; c < 3; ++c) {
    clip[c][0] = s.right[c] * k;
    clip[c][1] = s.up[c] * k;
    clip[c][2] = s.forward[c] * 2.0f / range;
  }
  clip[3][0] = -s.centerX * k;
  clip[3][1] = -s.centerY * k;
  clip[3][2] = -2.0f * nearZ / range - 1.0f;
  clip[3][3] = 1;
  s.lightViewProjection = clip;
  Matrix4 toMap(1.0f);  // clip -1..1 → 0..1
  toMap[0][0] = toMap[1][1] = toMap[2][2] = 0.5f;
  toMap[3] = Vector4(0.5f, 0.5f, 0.5f, 1);
  s.worldToMap = toMap * clip;
  // Receivers sit in front of the back faces the map holds (the pass keeps only faces turned
  // from the sun), so the bias only has to cover the filter's reach on steep slopes.
  s.depthBias = (0.02f + 0.25f * s.texel) / range;
  s.slopeBias = 0.5f * s.texel / range;
  s.normalOffset = 1.5f * s.texel;
  s.enabled = true;
  matrix_ = clip;
  active_ = true;
}

void ShadowMap::add(GpuMesh* mesh, uint32_t indexStart, uint32_t indexCount, bool mirrored,
                    const Matrix4& m) {
  Instance inst;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) inst.row[r][c] = m[c][r];
  }
  items_.push_back(
      {mesh, mesh->id, indexStart, indexCount, mirrored, static_cast<uint32_t>(instances_.size())});
  instances_.push_back(inst);
}

void ShadowMap::draw(gl::DrawCounter& counter) {
  if (!active_) return;
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.meshId != b.meshId) return a.meshId < b.meshId;
    if (a.indexStart != b.indexStart) return a.indexStart < b.indexStart;
    if (a.indexCount != b.indexCount) return a.indexCount < b.indexCount;
    return a.mirrored < b.mirrored;
  });
  sorted_.clear();
  for (Item& item : items_) {
    sorted_.push_back(instances_[item.instance]);
    item.instance = static_cast<uint32_t>(sorted_.size() - 1);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  {
    gl::DriverTime timed(counter);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (sorted_.empty()) return;
  instanceBuffer_.upload(GL_ARRAY_BUFFER, sorted_.data(), sorted_.size() * sizeof(Instance),
                         counter);

  glUseProgram(program_);
  glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, &matrix_[0][0]);
  // Only the faces turned away from the sun: a lit face is then compared with the far side of
  // its own object and never shadows itself. The slope-scaled offset keeps grazing back faces
  // off the receivers they touch.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (size_t i = 0; i < items_.size();) {
    const Item& first = items_[i];
    size_t j = i + 1;
    while (j < items_.size() && items_[j].meshId == first.meshId &&
           items_[j].indexStart == first.indexStart && items_[j].indexCount == first.indexCount &&
           items_[j].mirrored == first.mirrored) {
      ++j;
    }
    glBindVertexArray(first.mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    for (GLuint v = 0; v < 3; ++v) {
      const GLuint attribute = kInstanceAttribute + v;
      glEnableVertexAttribArray(attribute);
      glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(first.instance * sizeof(Instance) + v * 16));
      glVertexAttribDivisor(attribute, 1);
    }
    // The mesh pass's material attributes are not read here; off, so no stale range is fetched.
    for (GLuint v = 3; v < kMeshInstanceVectors; ++v)
      glDisableVertexAttribArray(kInstanceAttribute + v);
    glFrontFace(first.mirrored ? GL_CCW : GL_CW);
    gl::drawElementsInstanced(counter, static_cast<GLsizei>(first.indexCount), first.indexStart,
                              static_cast<GLsizei>(j - i));
    i = j;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

}  // namespace app
