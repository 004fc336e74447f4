#pragma once
// The GPU copies of meshes: one vertex array per mesh, uploaded when it is first drawn and again
// when its version changes; copies of meshes nobody draws any more are freed after a while.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace app {

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  uint32_t version = 0;
  uint32_t id = 0;  // small number for sorting draws
  int64_t lastUsed = 0;
  std::weak_ptr<platform::Mesh> source;
};

class MeshCache {
 public:
  ~MeshCache();
  // The GPU copy of `mesh`, uploaded if needed.
  GpuMesh* get(const std::shared_ptr<platform::Mesh>& mesh, int64_t frame);
  // Frees copies whose mesh is gone or that were not drawn for a while.
  void sweep(int64_t frame);
  size_t size() const { return meshes_.size(); }

 private:
  void upload(GpuMesh& gpu, const platform::Mesh& mesh);
  void release(GpuMesh& gpu);

  std::unordered_map<const platform::Mesh*, GpuMesh> meshes_;
  const platform::Mesh* lastKey_ = nullptr;
  GpuMesh* lastValue_ = nullptr;
  uint32_t nextId_ = 1;
};

}  // namespace app
