#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

namespace lark::inline engine {

class Camera;
struct PixelRect;

// The one light: high up, beyond the top-left corner of the board.
inline constexpr Vec3 kToLight{-0.48f, 0.8f, 0.36f};

struct MeshInstance {
  Mat4 transform;
  Color tint;
  Color flash;

  bool operator==(const MeshInstance&) const = default;
};

struct MeshBatch {
  MeshPtr mesh;
  std::vector<MeshInstance> instances;
  float top = 0;              // The height in the world of the first instance's highest point.
  bool floorCleared = false;  // The mesh's floor is left out, since the picture is cleared with its colour.
  // Where something reaches down to a cleared floor, the part of the picture, in pixels, where the floor is still drawn
  // after the rest of the mesh, to hide what lies below it.
  std::optional<DrawList::Clip> floorWithin;

  // The indices to draw of each instance.
  std::size_t IndexCount() const { return floorCleared ? mesh->floor->firstIndex : mesh->indices.size(); }

  bool operator==(const MeshBatch&) const = default;
};

// What one camera sees of the scene, culled, grouped and put in drawing order, with no graphics context. Renderables
// add to it while it is being made; the renderer then draws its five lists in the order below.
class WorldView {
 public:
  explicit WorldView(const Camera& camera);

  void AddMesh(const MeshPtr& mesh, const MeshInstance& instance, bool castsShadow);
  // `draw` is called, in its turn, to add triangles in world units.
  void AddFlat(Sorting sorting, Vec3 position, std::function<void(DrawList&)> draw);
  // The node's place and scale with the camera's rotation.
  Mat4 FacingCamera(const Node& node) const;

  std::span<const MeshBatch> Solids() const { return _solids.batches; }
  const DrawList& Shadows() const { return _shadows; }
  std::span<const MeshBatch> Translucents() const { return _translucents.batches; }
  const DrawList& Flats() const { return _flats; }
  const DrawList& FlatsOnTop() const { return _flatsOnTop; }
  bool IsEmpty() const;
  // What the picture is cleared with: the camera's background, or the colour of a floor that it would show.
  Color Background() const { return _background; }

 private:
  struct Batches {
    std::vector<MeshBatch> batches;
    std::unordered_map<const Mesh*, std::size_t> indexOf;
  };
  struct Flat {
    Sorting sorting;
    float depth;
    std::function<void(DrawList&)> draw;
  };

  void Visit(const Node& node);
  bool IsInView(const Mesh& mesh, const Mat4& transform) const;
  void AddShadow(const ContactShadow& shadow, const MeshInstance& instance);
  bool MayClearWith(const Mesh& mesh, const MeshInstance& instance) const;
  void ClearWithFloor();
  // The pixels of every copy of a mesh that reaches down to `height`, or nothing when none does.
  std::optional<PixelRect> ReachingDownTo(float height) const;

  const Camera& _camera;
  Mat4 _toClip;
  Color _background;
  // The one floor that the picture may be cleared with, by its batch, and the lowest point of everything else.
  std::optional<std::size_t> _floorBatch;
  int _floors = 0;
  float _lowest = std::numeric_limits<float>::max();
  Batches _solids, _translucents;
  std::vector<Flat> _waiting;
  DrawList _shadows, _flats, _flatsOnTop;
  Paint _roundShadow{"world/shadow_round"}, _boxShadow{"world/shadow_box"};
};

}  // namespace lark::inline engine
