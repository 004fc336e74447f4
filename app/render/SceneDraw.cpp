/*
 * Turns the active mesh renderers into instanced draws, and draws the sky between the opaque and
 * the blended ones. gather() has collect() test each renderer's box against the view, hand opaque
 * index ranges to the shadow map and record one Instance and one Item per visible sub-mesh. It
 * then sorts the items, lays the instances out in that order and uploads them once. drawOpaque()
 * and drawBlended() replay the lists through drawRuns(), which merges neighbours with equal keys.
 * The items index that upload and hold raw GpuMesh pointers, so they describe only the latest
 * gather().
 */
#include "app/render/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "app/render/Shaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace app {

using namespace platform;

namespace {

// Locations 3 to 9 match iRow0 to iExtra in kMeshVertex, and an Instance is exactly these seven
// vec4s, 112 bytes. A field added to Instance needs a new attribute there and a higher count here.
constexpr GLuint kInstanceAttribute = 3;  // first of the seven instance attributes
constexpr int kInstanceVectors = 7;
constexpr GLint kShadowUnit = 1;  // texture unit of the shadow map; the UI keeps unit 0

void put(float* out, const Color& c) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }

// Built on first use and kept from then on, so collect() may hold its address.
const Material& fallbackMaterial() {
  static const Material grey = [] {
    Material m("Default", ShaderKind::Lit);
    m.setColor(Color(0.7f, 0.7f, 0.7f));
    return m;
  }();
  return grey;
}

}  // namespace

SceneDraw::~SceneDraw() {
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (emptyArray_) glDeleteVertexArrays(1, &emptyArray_);
}

// On failure the programs already built stay in their fields and the destructor deletes them.
bool SceneDraw::initialize() {
  meshProgram_ = gl::buildProgram("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
  skyProgram_ = gl::buildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  if (!meshProgram_ || !skyProgram_ || !shadows_.initialize()) return false;
  const GLuint m = meshProgram_;
  // Filled by position: the order of the names must follow the order of the members in the
  // header's struct, or values land in the wrong uniforms.
  mesh_ = {glGetUniformLocation(m, "uViewProjection"),
           glGetUniformLocation(m, "uCameraPosition"),
           glGetUniformLocation(m, "uSunDirection"),
           glGetUniformLocation(m, "uSunColor"),
           glGetUniformLocation(m, "uAmbientSky"),
           glGetUniformLocation(m, "uAmbientGround"),
           glGetUniformLocation(m, "uPointCount"),
           glGetUniformLocation(m, "uPointPosition"),
           glGetUniformLocation(m, "uPointColor"),
           glGetUniformLocation(m, "uFogColor"),
           glGetUniformLocation(m, "uFog"),
           glGetUniformLocation(m, "uShadowMatrix"),
           glGetUniformLocation(m, "uShadowMap"),
           glGetUniformLocation(m, "uShadowFocus"),
           glGetUniformLocation(m, "uShadowParams"),
           glGetUniformLocation(m, "uShadowNormalOffset")};
  // A sampler's unit is part of the program's state, so setting it once is enough, but glUniform1i
  // needs the program in use.
  glUseProgram(m);
  glUniform1i(mesh_.shadowMap, kShadowUnit);
  glUseProgram(0);
  const GLuint s = skyProgram_;
  sky_ = {glGetUniformLocation(s, "uInverseViewProjection"),
          glGetUniformLocation(s, "uSkyColor"),
          glGetUniformLocation(s, "uHorizonColor"),
          glGetUniformLocation(s, "uGroundColor"),
          glGetUniformLocation(s, "uSunColor"),
          glGetUniformLocation(s, "uSunDirection"),
          glGetUniformLocation(s, "uSunSize"),
          glGetUniformLocation(s, "uCloudColor"),
          glGetUniformLocation(s, "uCloudCover"),
          glGetUniformLocation(s, "uRotation")};
  glGenVertexArrays(1, &emptyArray_);
  instances_.reserve(4096);
  sorted_.reserve(4096);
  opaque_.reserve(4096);
  blended_.reserve(256);
  return true;
}

void SceneDraw::drawSky(const FrameView& view, gl::DrawCounter& counter) {
  const Material* sky = RenderSettings::skybox.get();
  if (!sky) return;
  // The sky turns with the camera but never moves with it: only the rotation of the view.
  Matrix4 rotationOnly = view.view;
  // Column 3 holds the translation. Left in, the unprojected far-plane corners would carry the
  // camera's position and the rays would no longer be pure directions.
  rotationOnly[3] = Vector4(0, 0, 0, 1);
  const Matrix4 inverse = glm::inverse(view.projection * rotationOnly);
  auto rgb = [sky](std::string_view name) {
    const Color c = sky->getColor(name);
    return Vector3(c.r, c.g, c.b);
  };
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
  const Vector3 skyColor = rgb(param::kSkyColor), horizon = rgb(param::kHorizonColor),
                ground = rgb(param::kGroundColor), sun = rgb(param::kSunColor);
  glUniform3fv(sky_.skyColor, 1, &skyColor.x);
  glUniform3fv(sky_.horizonColor, 1, &horizon.x);
  glUniform3fv(sky_.groundColor, 1, &ground.x);
  glUniform3fv(sky_.sunColor, 1, &sun.x);
  Vector3 discRay = view.sunDirection;
  const Vector3 flat(discRay.x, 0, discRay.z);
  // The material may place the disc at its own height in degrees while it keeps the sun's compass
  // heading. Light heading along +z with a height of 30 gives (0, -0.5, 0.87), a disc 30 degrees
  // up. With the sun almost straight overhead there is no heading to normalise, so the real
  // direction stays.
  if (sky->hasFloat(param::kSunHeight) && glm::length(flat) > 1e-4f) {
    const float height = sky->getFloat(param::kSunHeight) * math::kDeg2Rad;
    discRay = glm::normalize(flat) * std::cos(height) + Vector3(0, -std::sin(height), 0);
  }
  glUniform3fv(sky_.sunDirection, 1, &discRay.x);
  glUniform1f(sky_.sunSize, sky->getFloat(param::kSunSize) * math::kDeg2Rad);
  const Color cloud = sky->getColor(param::kCloudColor);
  glUniform4f(sky_.cloudColor, cloud.r, cloud.g, cloud.b, cloud.a);
  glUniform1f(sky_.cloudCover, sky->getFloat(param::kCloudCover));
  glUniform1f(sky_.rotation, sky->getFloat(param::kRotation) * math::kDeg2Rad);
  // Drawn after the opaque meshes at the far plane, so only the pixels they leave open pay for
  // the sky's clouds.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth is exactly 1, the same as a depth buffer cleared to 1; GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyArray_);
  gl::drawArrays(counter, GL_TRIANGLES, 0, 3);
  // glClear obeys the depth mask too, so leaving it off would keep a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Handles one renderer: culls it by its world box, then walks its sub-meshes once for both the
// shadow casts and the view's instances.
void SceneDraw::collect(const FrameView& view, Renderer& renderer,
                        const std::shared_ptr<Mesh>& mesh, int64_t frame) {
  const Matrix4 m = renderer.transform().localToWorldMatrix();
  const Bounds& local = mesh->bounds();
  const Vector3 center(m * Vector4(local.center, 1));
  // The world box that encloses the turned local box: each axis contributes its absolute column
  // times its half size. Half sizes (1, 1, 3) turned 90 degrees about y become (3, 1, 1).
  const Vector3 extents = glm::abs(Vector3(m[0])) * local.extents.x +
                          glm::abs(Vector3(m[1])) * local.extents.y +
                          glm::abs(Vector3(m[2])) * local.extents.z;
  const bool seen = view.visible(center, extents) && !view.tooSmall(center, extents);
  // Out of view, an object may still throw its shadow into it.
  const bool casts = view.shadow.enabled && view.shadow.casts(center, extents);
  // An object out of view that still casts a shadow counts as culled.
  if (seen) {
    ++visible_;
  } else {
    ++culled_;
  }
  if (!seen && !casts) return;
  GpuMesh* gpu = meshes_.get(mesh, frame);
  // A negative determinant, as from a scale of (-1, 1, 1), reverses the triangles' winding; both
  // passes need to know, or culling would remove the wrong faces.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  const float depth = glm::dot(center - view.cameraPosition, view.cameraForward);
  const auto& materials = renderer.sharedMaterials();
  const int subMeshes = mesh->subMeshCount();
  // Neighbouring opaque sub-meshes cast as one range: one shadow draw per mesh shape.
  uint32_t castStart = 0, castEnd = 0;
  bool casting = false;
  auto endCast = [&] {
    if (casting) shadows_.add(gpu, castStart, castEnd - castStart, mirrored, m);
    casting = false;
  };
  for (int s = 0; s < subMeshes; ++s) {
    const Mesh::SubMesh range = mesh->subMesh(s);
    if (range.indexCount == 0) continue;
    const Material* material = &fallbackMaterial();
    // Sub-meshes beyond the material list reuse its last entry: with two materials, sub-meshes 1,
    // 2 and 3 all take the second. An empty list or slot falls back to grey.
    if (!materials.empty()) {
      const auto& slot =
          materials[static_cast<size_t>(std::min<int>(s, static_cast<int>(materials.size()) - 1))];
      if (slot) material = slot.get();
    }
    const ShaderKind kind = material->shader();
    if (kind == ShaderKind::Sky) continue;
    Blend blend = kOpaque;
    if (kind == ShaderKind::Additive) {
      blend = kAdditive;
    } else if (material->blended()) {
      blend = kAlpha;
    }
    if (casts) {
      // Three 36-index sub-meshes starting at 0, 36 and 72 cast as one range (0, 108) when opaque.
      // If the middle one is glass they cast as (0, 36) and (72, 36). A skipped sky sub-mesh also
      // splits the range, since the next start no longer equals castEnd.
      if (blend != kOpaque) {
        endCast();
      } else if (casting && range.indexStart == castEnd) {
        castEnd += range.indexCount;
      } else {
        endCast();
        casting = true;
        castStart = range.indexStart;
        castEnd = range.indexStart + range.indexCount;
      }
    }
    if (!seen) continue;
    Instance inst;
    // glm stores columns, so this transposes to rows. The fourth row of an affine matrix is (0, 0,
    // 0, 1) and is not sent.
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) inst.row[r][c] = m[c][r];
    }
    const Color color = material->color();
    put(inst.color, color);
    put(inst.damage, material->getColor(param::kDamageColor));
    put(inst.emission, material->getColor(param::kEmissionColor));
    const float visibility = material->getFloat(param::kVisibility);
    // Must follow the put() above, which has just written the emission colour's alpha into this
    // slot.
    inst.emission[3] = material->getFloat(param::kBurnLevel);
    const bool unlit =
        kind == ShaderKind::Unlit || kind == ShaderKind::Additive || kind == ShaderKind::Particle;
    // A material without the parameter counts as fully visible.
    inst.extra[0] = material->hasFloat(param::kVisibility) ? visibility : 1.0f;
    inst.extra[1] = unlit ? 1.0f : 0.0f;
    inst.extra[2] = material->getFloat(param::kRimLight);
    inst.extra[3] = 0;
    // Bit 0 is the winding, bits 1 to 7 the blend, 8 to 23 the sub-mesh, and the mesh id sits
    // above. Mesh 5, sub-mesh 2, alpha blended and not mirrored gives 0x05000202. drawRuns() takes
    // mesh, index range and state from a run's first item, so anything that changes those belongs
    // in the key; material values travel in the instance and do not.
    const uint64_t key = (static_cast<uint64_t>(gpu->id) << 24) |
                         (static_cast<uint64_t>(s & 0xffff) << 8) |
                         (static_cast<uint64_t>(blend) << 1) | (mirrored ? 1u : 0u);
    const Item item{key,
                    depth,
                    static_cast<uint32_t>(instances_.size()),
                    gpu,
                    range.indexStart,
                    range.indexCount};
    instances_.push_back(inst);
    (blend == kOpaque ? opaque_ : blended_).push_back(item);
  }
  endCast();
}

void SceneDraw::setUniforms(const FrameView& view) {
  glUseProgram(meshProgram_);
  glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform3fv(mesh_.cameraPosition, 1, &view.cameraPosition.x);
  glUniform3fv(mesh_.sunDirection, 1, &view.sunDirection.x);
  glUniform3fv(mesh_.sunColor, 1, &view.sunColor.x);
  glUniform3fv(mesh_.ambientSky, 1, &view.ambientSky.x);
  glUniform3fv(mesh_.ambientGround, 1, &view.ambientGround.x);
  glUniform1i(mesh_.pointCount, view.pointCount);
  // Room for the shader's four lights, so pointCount must not exceed 4. The range is kept at 0.01
  // or more because the shader divides by it.
  float positions[16] = {}, colors[12] = {};
  for (int i = 0; i < view.pointCount; ++i) {
    const PointLightView& p = view.points[static_cast<size_t>(i)];
    positions[i * 4 + 0] = p.position.x, positions[i * 4 + 1] = p.position.y;
    positions[i * 4 + 2] = p.position.z, positions[i * 4 + 3] = std::max(p.range, 0.01f);
    colors[i * 3 + 0] = p.color.x, colors[i * 3 + 1] = p.color.y, colors[i * 3 + 2] = p.color.z;
  }
  glUniform4fv(mesh_.pointPosition, 4, positions);
  glUniform3fv(mesh_.pointColor, 4, colors);
  glUniform3fv(mesh_.fogColor, 1, &view.fogColor.x);
  glUniform2f(mesh_.fog, view.fogStart, view.fogScale);
  const ShadowView& shadow = view.shadow;
  glUniformMatrix4fv(mesh_.shadowMatrix, 1, GL_FALSE, &shadow.worldToMap[0][0]);
  // A w of 0 makes the shader skip the map and count the sun as fully visible; it also avoids
  // dividing by the radius while shadows are off.
  glUniform4f(mesh_.shadowFocus, shadow.focus.x, shadow.focus.y, shadow.focus.z,
              shadow.enabled ? 1.0f / shadow.radius : 0.0f);
  // Texel size over the map's full width: 0.05 with a radius of 50 gives 0.0005 in map units.
  glUniform3f(mesh_.shadowParams, shadow.enabled ? shadow.texel / (2 * shadow.radius) : 0.0f,
              shadow.depthBias, shadow.slopeBias);
  glUniform1f(mesh_.shadowNormalOffset, shadow.enabled ? shadow.normalOffset : 0.0f);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture());
  glActiveTexture(GL_TEXTURE0);
}

void SceneDraw::gather(const FrameView& view, gl::DrawCounter& counter, int64_t frame) {
  instances_.clear();
  opaque_.clear();
  blended_.clear();
  visible_ = culled_ = 0;
  for (MeshRenderer* r : MeshRenderer::active()) {
    if (r->mesh) collect(view, *r, r->mesh, frame);
  }
  for (SkinnedMeshRenderer* r : SkinnedMeshRenderer::active()) {
    if (r->mesh) collect(view, *r, r->mesh, frame);
  }
  // Comes after the walk, when this frame's meshes have been requested with the current frame
  // number. The items already point at them, so the sweep has to leave those alive.
  if (frame % 300 == 0) meshes_.sweep(frame);

  // Opaque: by key (so equal keys sit together), near to far inside a key for early depth
  // rejection. Blended: far to near.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.depth < b.depth;
  });
  // Depth alone decides here, so blended items share a draw only where equal keys happen to be
  // neighbours; the right order matters more than batching.
  std::sort(blended_.begin(), blended_.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });

  // Instance data in drawing order, so every run is one contiguous range.
  sorted_.clear();
  // Until here item.instance indexes instances_; from here on it indexes sorted_ and so the
  // uploaded buffer. With three opaque and two blended items, the blended ones become 3 and 4.
  for (Item& item : opaque_) {
    sorted_.push_back(instances_[item.instance]);
    item.instance = static_cast<uint32_t>(sorted_.size() - 1);
  }
  for (Item& item : blended_) {
    sorted_.push_back(instances_[item.instance]);
    item.instance = static_cast<uint32_t>(sorted_.size() - 1);
  }
  if (sorted_.empty()) return;
  instanceBuffer_.upload(GL_ARRAY_BUFFER, sorted_.data(), sorted_.size() * sizeof(Instance),
                         counter);
}

void SceneDraw::drawOpaque(const FrameView& view, gl::DrawCounter& counter) {
  if (opaque_.empty()) return;
  setUniforms(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawRuns(opaque_, false, counter);
  // A mirrored last run leaves GL_CCW behind, which would turn culling round for whatever is drawn
  // next.
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

void SceneDraw::drawBlended(const FrameView& view, gl::DrawCounter& counter) {
  if (blended_.empty()) return;
  setUniforms(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // Blended surfaces are still hidden by opaque ones, but do not write depth and so cannot hide
  // each other.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  drawRuns(blended_, true, counter);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

// One draw per run of equal keys with consecutive instances: keys A, A, B give a draw of two
// instances and a draw of one.
void SceneDraw::drawRuns(std::vector<Item>& items, bool blended, gl::DrawCounter& counter) {
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && items[j].key == items[i].key &&
           items[j].instance == items[j - 1].instance + 1)
      ++j;
    const Item& first = items[i];
    glBindVertexArray(first.mesh->vertexArray);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has to
    // come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    for (int v = 0; v < kInstanceVectors; ++v) {
      const GLuint attribute = kInstanceAttribute + static_cast<GLuint>(v);
      glEnableVertexAttribArray(attribute);
      // GL ES 3.0 draws have no base instance, so the pointers themselves move to the run's first
      // one: instance 10 starts at byte 1120, its second row at 1136.
      glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(first.instance * sizeof(Instance) + v * 16));
      glVertexAttribDivisor(attribute, 1);
    }
    // Engine front faces wind clockwise; a mirroring transform turns them round.
    glFrontFace((first.key & 1u) ? GL_CCW : GL_CW);
    if (blended) {
      const auto blend = static_cast<Blend>((first.key >> 1) & 3u);
      if (blend == kAdditive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    gl::drawElementsInstanced(counter, static_cast<GLsizei>(first.indexCount), first.indexStart,
                              static_cast<GLsizei>(j - i));
    i = j;
  }
}

}  // namespace app
