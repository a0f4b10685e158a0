#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/room.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace lark::inline engine {

// What triangles are filled with: a sprite, a texture, or with neither their vertex colours alone.
struct Paint {
  Sprite sprite;  // uv (0, 0) is the drawing's bottom-left corner, (1, 1) its top-right.
  std::shared_ptr<const Texture> texture;
  // Distance textures: the value, 0 to 1, at which the shape ends. Below 0.5 fattens it, so an outline is the same
  // glyphs drawn first with a lower edge and another colour.
  float edge = 0.5f;
  float softness = 0;  // Distance textures: blurs the edge by this much either way.
  float additive = 0;  // 1 adds light to what is behind instead of covering it.
  float grey = 0;      // 1 drains a sprite of its colour.

  bool operator==(const Paint&) const = default;
};

struct DrawVertex {
  Vec3 position{0};
  Vec2 uv{0};
  Color color{1, 1, 1, 1};  // Straight alpha; multiplies the paint.

  bool operator==(const DrawVertex&) const = default;
};

// Flat, blended triangles in the order they are to be drawn, from either side. The UI fills one in screen pixels
// (origin bottom-left, z unused); sprites, text, trails and particles in the world fill one in world units. It is
// plain data: the renderer joins neighbouring runs that share an atlas page into one draw call.
class DrawList {
 public:
  struct Clip {
    Vec2 min{0}, max{0};
    bool operator==(const Clip&) const = default;
  };
  // Consecutive triangles with one paint and one clip.
  struct Run {
    Paint paint;
    std::optional<Clip> clip;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;

    bool operator==(const Run&) const = default;
  };

  // The corners go round the quad.
  void AddQuad(const Paint& paint, const std::array<DrawVertex, 4>& corners);
  // The rectangle from `min` to `max` in the xy plane of `transform`.
  void AddRect(const Paint& paint, const Mat4& transform, Vec2 min, Vec2 max, Color color, Vec2 uvMin = Vec2(0),
               Vec2 uvMax = Vec2(1));
  // `indices` count from the first of `vertices`.
  void AddTriangles(const Paint& paint, std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices);

  // The triangles of `other` after these, as if they had been added here.
  void Append(const DrawList& other);

  // Until the matching PopClip, nothing shows outside this rectangle of screen pixels or the clips around it.
  void PushClip(Vec2 min, Vec2 max);
  void PopClip();

  // Empties the list and keeps its storage for the next one.
  void Clear();
  // Gives back storage that the lists it held since the last time were far from needing.
  void GiveBackRoom();
  // The storage it holds, in bytes.
  std::size_t Room() const;

  std::span<const DrawVertex> Vertices() const { return _vertices; }
  std::span<const std::uint32_t> Indices() const { return _indices; }
  std::span<const Run> Runs() const { return _runs; }

  // The same triangles in the same order, painted alike.
  bool operator==(const DrawList& other) const {
    return _vertices == other._vertices && _indices == other._indices && _runs == other._runs;
  }

 private:
  std::vector<DrawVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<Run> _runs;
  std::vector<Clip> _clips;
  // The most that each held before it was cleared, since the room was last reviewed.
  Most _mostVertices, _mostIndices, _mostRuns, _mostClips;
};

}  // namespace lark::inline engine
