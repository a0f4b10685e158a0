// What a picture is drawn from, kept from one frame to the next, and where two of them differ on the screen: what lets
// the renderer draw nothing for a scene at rest and only the part that changed for one where little moves.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/world_view.h"

namespace lark::inline engine {

// Flat triangles as the renderer sees them: the list, and for each of its runs the version of what its texture holds,
// since a glyph atlas grows and a render texture is filled anew while the list stays the same.
struct FlatInput {
  DrawList list;
  std::vector<std::uint32_t> versions;

  bool operator==(const FlatInput&) const = default;
};

// Everything that one camera's picture of the world is drawn from. Two equal ones give the same pixels.
struct WorldInput {
  Mat4 toClip{1};
  Color background;
  std::optional<Fog> fog;
  std::vector<MeshBatch> solids, translucents;
  FlatInput shadows, flats, flatsOnTop;

  bool operator==(const WorldInput&) const = default;
  // Nothing to draw but the background.
  bool IsEmpty() const;
};

// Rectangles of whole pixels, from `min` up to but not including `max`.
struct PixelRect {
  glm::ivec2 min{0}, max{0};

  bool operator==(const PixelRect&) const = default;
  int Area() const { return (max.x - min.x) * (max.y - min.y); }
  bool Overlaps(const PixelRect& other) const {
    return glm::all(glm::lessThan(min, other.max)) && glm::all(glm::lessThan(other.min, max));
  }
};

// The pixels of a picture that points, in the space before `toClip`, may touch: the whole picture when one of them lies
// behind the eye.
PixelRect PixelsOf(std::span<const Vec3> points, const Mat4& toClip, glm::ivec2 picture);
// The same for a copy of a mesh.
PixelRect PixelsOf(const Mesh& mesh, const MeshInstance& instance, const Mat4& toClip, glm::ivec2 picture);

// The part of a picture that has to be drawn again: a few rectangles that hold every pixel that may have changed, and
// never overlap. Rectangles that lie close are joined, since each costs a pass over everything that is drawn.
class Damage {
 public:
  explicit Damage(glm::ivec2 picture) : _picture(picture) {}

  // Everything between the points, which are in pixels, and a pixel round it for filtering.
  void Add(Vec2 min, Vec2 max);
  void AddEverything();
  // Where `before` and `after` may leave other pixels, when both are drawn through `toClip`: every triangle that one
  // of them draws and the other does not, in its place in the order.
  void AddDifference(const FlatInput& before, const FlatInput& after, const Mat4& toClip);
  // The same for two pictures of the world; everything when the camera or the background changed.
  void AddDifference(const WorldInput& before, const WorldInput& after);

  bool IsEmpty() const { return _rects.empty(); }
  bool IsEverything() const;
  const std::vector<PixelRect>& Rects() const { return _rects; }

 private:
  void Add(PixelRect rect);
  void AddBatches(std::span<const MeshBatch> before, std::span<const MeshBatch> after, const Mat4& toClip);

  glm::ivec2 _picture;
  std::vector<PixelRect> _rects;
};

}  // namespace lark::inline engine
