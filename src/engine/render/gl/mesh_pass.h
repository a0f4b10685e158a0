#pragma once

#include <optional>
#include <span>

#include "engine/core/room.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/copies.h"
#include "engine/render/gl/objects.h"
#include "engine/render/render_stats.h"
#include "engine/render/world_view.h"

namespace lark::inline engine::gl {

// Draws lit meshes into the bound framebuffer, one instanced call for each batch.
class MeshPass {
 public:
  MeshPass();

  // With rectangles of the framebuffer's pixels in `within`, which must not overlap, only the parts within them, and
  // only the copies that may show there.
  RenderStats Draw(std::span<const MeshBatch> batches, const Camera& camera, bool blended,
                   std::span<const DrawList::Clip> within = {});
  void EndFrame();

 private:
  struct MeshCopy {
    explicit MeshCopy(const Mesh& mesh);
    VertexArray layout;
    Buffer vertices, indices;
  };

  struct Call;

  const Program& ProgramFor(const Camera& camera);
  RenderStats DrawFloor(const Call& call, int count) const;

  Program _clear;                  // For cameras without fog.
  std::optional<Program> _fogged;  // Made when first needed.
  Copies<Mesh, MeshCopy> _meshes;
  FrameBuffers _instances;
  struct Call {
    const MeshBatch* batch;
    const DrawList::Clip* within;
    std::size_t first, count;
  };
  std::vector<MeshInstance> _instanceData;
  std::vector<Call> _calls;
  Most _mostInstances, _mostCalls;  // Held in a draw since their room was last reviewed.
  int _framesSinceReview = 0;
};

}  // namespace lark::inline engine::gl
