// Asphalt fills a road cell and kerbs lie just outside it, on the neighbouring cells, so pieces join in any order.
#pragma once

#include <functional>

#include "engine/render/mesh_builder.h"
#include "gameplay/models/palette.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

inline constexpr float kKerbWidth = 0.66f;
inline constexpr float kMarkingHeight = 0.03f;

struct RoadStyle {
  Color asphalt;
  Color kerb;
  Color dashes;
};
inline constexpr RoadStyle kTownRoad{palette::kAsphalt, palette::kKerb, Rgb(0x98a1b8)};
inline constexpr RoadStyle kSurvivorRoad{Rgb(0x5d5a70), Rgb(0xffe9c2), Rgb(0xc9ab6e)};

// A kerb along the edge of a road, which lies to the left of the path.
void Kerb(MeshBuilder& b, const Outline& edge, const RoadStyle& style, bool closed = false);

// The piece on a road cell.
class RoadPiece : public PoolObject {
 public:
  // A dashed line along the middle, which the next hand-out takes away again.
  void ShowDashes(float yaw);
};

// A piece that may carry one small decoration.
class RoadPoolObjectBase : public PoolObjectBase {
 public:
  std::vector<Node*> props;

  // Shows one of the props or none, all equally likely. Only the first ground skin has them.
  void EnableProps();

 protected:
  void Prepare() override { EnableProps(); }
};

// A trailing road: one cell long along z, to be stretched by its scale. Its kerb is on +x, and on -x too when it is a
// single lane.
class ScaleableRoadObject : public PoolObject {
 public:
  explicit ScaleableRoadObject(std::function<MeshPtr(int)> meshFor) : _meshFor(std::move(meshFor)) {}

  // Repeats the markings for a piece stretched over this many cells.
  void Init(int scale);

 private:
  std::function<MeshPtr(int)> _meshFor;
};

}  // namespace lark::gameplay
