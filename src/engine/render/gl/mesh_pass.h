#pragma once

#include <span>

#include "engine/render/gl/copies.h"
#include "engine/render/gl/objects.h"
#include "engine/render/render_stats.h"
#include "engine/render/world_view.h"

namespace lark::inline engine::gl {

// Draws lit meshes into the bound framebuffer, one instanced call for each batch.
class MeshPass {
 public:
  MeshPass();

  RenderStats Draw(std::span<const MeshBatch> batches, const Camera& camera, bool blended);
  void EndFrame() { _meshes.DropOrphans(); }

 private:
  struct MeshCopy {
    explicit MeshCopy(const Mesh& mesh);
    VertexArray layout;
    Buffer vertices, indices;
  };

  Program _program;
  Copies<Mesh, MeshCopy> _meshes;
  Buffer _instances;
  std::vector<MeshInstance> _instanceData;
};

}  // namespace lark::inline engine::gl
