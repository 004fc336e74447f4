/*
 * Keeps a vertex array and two buffers on the GPU for each mesh drawn, found by the mesh's
 * address. get() uploads when the stored version differs from the mesh's and stamps the entry with
 * the frame number, which sweep() uses to drop idle entries. Entries hold weak pointers, so the
 * cache never keeps a mesh alive. The GL context must be current throughout, destruction included.
 */
#include "app/render/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {

// One interleaved vertex of 28 bytes: 12 for position, 12 for normal, 4 for colour. The attribute
// pointers in upload() must follow this layout.
struct Vertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
};

uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, gpu] : meshes_) release(gpu);
}

GpuMesh* MeshCache::get(const std::shared_ptr<platform::Mesh>& mesh, int64_t frame) {
  const platform::Mesh* key = mesh.get();
  GpuMesh* gpu = nullptr;
  // Repeated calls for one mesh skip the lookup. The remembered pointer survives inserts, because
  // unordered_map does not move its elements; erasing one is what invalidates it.
  if (key == lastKey_ && lastValue_) {
    gpu = lastValue_;
  } else {
    auto it = meshes_.find(key);
    if (it == meshes_.end() || it->second.source.lock() != mesh) {
      // A new mesh, or a new one at the address of a freed one.
      if (it != meshes_.end()) release(it->second);
      GpuMesh fresh;
      fresh.id = nextId_++;
      fresh.source = mesh;
      it = meshes_.insert_or_assign(key, fresh).first;
    }
    gpu = &it->second;
    lastKey_ = key;
    lastValue_ = gpu;
  }
  if (gpu->version != mesh->version()) upload(*gpu, *mesh);
  gpu->lastUsed = frame;
  return gpu;
}

void MeshCache::upload(GpuMesh& gpu, const platform::Mesh& mesh) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const platform::Vector3& p = mesh.positions[i];
    // Missing normals point up and missing colours are white, so arrays shorter than the positions
    // are not read past their end.
    const platform::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : platform::vec::up;
    const platform::Color c = i < mesh.colors.size() ? mesh.colors[i] : platform::Color::white();
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    v.color[0] = toByte(c.r), v.color[1] = toByte(c.g), v.color[2] = toByte(c.b),
    v.color[3] = toByte(c.a);
  }
  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
  }
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  // The vertex array records the index buffer binding, so this must happen while it is still
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu.version = mesh.version();
}

void MeshCache::release(GpuMesh& gpu) {
  if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
  if (gpu.vertices) glDeleteBuffers(1, &gpu.vertices);
  if (gpu.indices) glDeleteBuffers(1, &gpu.indices);
  gpu.vertexArray = gpu.vertices = gpu.indices = 0;
}

void MeshCache::sweep(int64_t frame) {
  // Erasing below could leave the shortcut in get() pointing at a destroyed entry.
  lastKey_ = nullptr;
  lastValue_ = nullptr;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // 600 frames are ten seconds at 60 frames a second. A mesh drawn again later is uploaded
    // afresh under a new id.
    if (it->second.source.expired() || frame - it->second.lastUsed > 600) {
      release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
