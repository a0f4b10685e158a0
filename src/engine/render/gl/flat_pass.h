#pragma once

#include <array>
#include <tuple>

#include "engine/core/room.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_input.h"
#include "engine/render/gl/copies.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/sprite_atlas.h"
#include "engine/render/render_stats.h"

namespace lark::inline engine::gl {

// Draws DrawLists into the bound framebuffer, and keeps the textures that they are painted with.
class FlatPass {
 public:
  // Its atlas makes its pages `elsewhere`, where given, and takes the `reading` over, or starts one.
  explicit FlatPass(const OnSharedContext& elsewhere = {}, std::shared_ptr<SpriteAtlas::Reading> reading = {});

  // With rectangles of the framebuffer's pixels in `within`, which must not overlap, only the parts within them.
  RenderStats Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within = {});
  // The same for a list that is drawn over everything else, such as the UI, whose `toClip` is flat (no perspective).
  // Where opaque triangles cover much of the picture it draws them first, from the last to the first, unblended and
  // into the bound target's depth, so that what they hide costs nothing and each costs one pass; the picture is the
  // same.
  RenderStats DrawOnTop(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within = {});
  // The same into a framebuffer that has no depth, such as a window's, which holds the picture with its bottom-left
  // corner at pixel `corner`, and whose viewport is set to the picture's place. `within` is not empty.
  RenderStats DrawOnTopAt(glm::ivec2 corner, const DrawList& list, const Mat4& toClip,
                          std::span<const DrawList::Clip> within);
  // Where a camera draws to fill a render texture.
  const Target& TargetOf(const std::shared_ptr<const Texture>& texture);
  void EndFrame();

 private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color color;  // Premultiplied.
    Vec2 effect;  // Glyphs: edge and softness. Pictures: greyness.
  };
  // The triangles of one run of the list, and the corners of a box round them.
  struct Piece {
    std::uint32_t firstIndex, indexCount;
    Vec3 low, high;
  };
  // Runs with one texture, program and clip, drawn as one. A batch of no pieces is drawn whole. Over everything else a
  // run joins an earlier batch when nothing between them touches its pixels; `area` holds the pixels of all its runs.
  struct Batch {
    GLuint texture;
    const Program* program;
    std::optional<DrawList::Clip> clip;
    std::uint32_t firstIndex, indexCount;
    std::uint32_t firstPiece = 0, pieceCount = 0;
    PixelRect area;
  };
  struct TextureCopy {
    explicit TextureCopy(const Texture&) {}
    std::optional<Target> target;
    std::optional<TextureName> distances;
    std::uint32_t revision = 0;
  };

  SpriteAtlas::Region RegionOf(const Paint& paint);
  // Fills the vertices, the indices and the batches. The indices of what is hidden come after those of the batches.
  // `picture` is the size of the bound target where runs may join batches out of their order, else 0.
  void Prepare(const DrawList& list, const Mat4& toClip, bool findHidden, glm::ivec2 picture);
  // The batch that a run with these values joins, which is the last one or a new one unless `picture` is given.
  std::uint32_t BatchOf(const Batch& run, glm::ivec2 picture);
  // Lays the indices and pieces out batch by batch, where runs joined batches out of their order.
  void GroupByBatch();
  // Where the picture lies in the bound framebuffer.
  struct Place {
    glm::ivec2 corner{0};
  };

  RenderStats Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within, bool findHidden,
                   Place place);
  // Draws the triangles of `batch` that may touch `part`, or all of them.
  void DrawBatch(const Batch& batch, const std::optional<DrawList::Clip>& part, const Mat4& toClip, glm::ivec2 picture,
                 glm::ivec2 corner) const;

  Program _pictureProgram, _colourProgram, _glyphProgram;
  VertexArray _layout;
  FrameBuffers _vertexBuffers, _indexBuffers;  // The layout points into the last of each.
  SpriteAtlas _atlas;
  Copies<Texture, TextureCopy> _textures;
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<Batch> _batches;
  std::vector<Piece> _pieces;
  std::vector<std::uint32_t> _batchOfPiece;
  std::vector<std::uint32_t> _grouped;
  std::vector<Piece> _groupedPieces;
  // Opaque triangles, the last first, drawn before the batches and without them; empty unless they are worth it.
  std::vector<Batch> _covers;
  // The most that each of the lists above held in a draw, since their room was last reviewed.
  std::array<Most, 8> _most;
  int _framesSinceReview = 0;

  // The lists that each draw fills anew.
  auto Lists() {
    return std::tie(_vertices, _indices, _batches, _pieces, _batchOfPiece, _grouped, _groupedPieces, _covers);
  }
  std::vector<bool> _opaqueAt;  // Of each triangle, by its first vertex.
};

}  // namespace lark::inline engine::gl
