#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/copies.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/sprite_atlas.h"
#include "engine/render/render_stats.h"

namespace lark::inline engine::gl {

// Draws DrawLists into the bound framebuffer, and keeps the textures that they are painted with.
class FlatPass {
 public:
  FlatPass();

  // With rectangles of the framebuffer's pixels in `within`, which must not overlap, only the parts within them.
  RenderStats Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within = {});
  // The same for a list that is drawn over everything else, such as the UI, whose `toClip` is flat (no perspective).
  // Where opaque triangles cover much of the picture it first marks them in the bound target's depth, from the last to
  // the first, so that what they hide costs nothing; the picture is the same.
  RenderStats DrawOnTop(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within = {});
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
  struct Batch {
    GLuint texture;
    const Program* program;
    std::optional<DrawList::Clip> clip;
    std::uint32_t firstIndex, indexCount;
  };
  struct TextureCopy {
    explicit TextureCopy(const Texture&) {}
    std::optional<Target> target;
    std::optional<TextureName> distances;
    std::uint32_t revision = 0;
  };

  SpriteAtlas::Region RegionOf(const Paint& paint);
  // Fills the vertices, the indices and the batches. The indices of what is hidden come after those of the batches.
  void Prepare(const DrawList& list, const Mat4& toClip, bool findHidden);
  RenderStats Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within, bool findHidden);

  Program _pictureProgram, _glyphProgram;
  VertexArray _layout;
  Buffer _vertexBuffer, _indexBuffer;
  SpriteAtlas _atlas;
  Copies<Texture, TextureCopy> _textures;
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<Batch> _batches;
  // Opaque triangles, the last first, to be drawn into the depth alone; empty unless they are worth it.
  std::vector<Batch> _covers;
};

}  // namespace lark::inline engine::gl
