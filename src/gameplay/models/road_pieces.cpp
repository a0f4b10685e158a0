/*
 * Makes the pool templates for roads, kerbs and tunnel ends. AddRoadRows calls the piece functions
 * with a road style and stores the templates they return; the meshes are built later, when a
 * template fills a node. Kerbed pieces trace a cell's edge with CellEdge or give a straight path,
 * and Kerb lays its strips on the right of that path, so the direction decides which side gets the
 * kerb. The component methods near the end switch what the templates attached: dashes, small
 * props, or the mesh of a stretched road.
 */
#include "gameplay/models/road_pieces.h"

#include <map>

#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/board/coord.h"
#include "gameplay/models/model.h"
#include "gameplay/models/scenery.h"
#include "gameplay/pool/skin_templates.h"

namespace lark::gameplay {
namespace {

using enum PoolObjectType;

constexpr float kHalf = kCellOffset / 2;
constexpr float kKerbHeight = 0.1f;
constexpr float kBendRadius = 1.55f;  // Any wider, and the kerb no longer hides the asphalt's square corner.
constexpr float kBlockRadius = 1.15f;
constexpr int kCornerSteps = 3;
constexpr Vec2 kDash{0.2f, 1.05f};
constexpr Vec2 kMidDash{0.26f, 2.5f};
constexpr Color kMidLine = Rgb(0xf3eee2);

// The cell's corners are numbered by quadrant, counter-clockwise from (+x, +z).
Vec2 CellCorner(int quadrant) {
  constexpr Vec2 kSigns[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  // Adding 4 first lets CellEdge ask for the corner before 0: -1 becomes 3, and 4 wraps round to
  // 0.
  return kSigns[(quadrant + 4) % 4] * kHalf;
}

Outline RoundedCorner(int quadrant, float radius) {
  // The arc's centre lies one radius in from both sides, so the arc runs into them without a kink.
  // Quadrant 0 goes from the +x side at 0 degrees to the +z side at 90.
  return ArcOutline(CellCorner(quadrant) * (1 - radius / kHalf), radius, 90.0f * quadrant, 90.0f * (quadrant + 1),
                    kCornerSteps);
}

// The cell's edge, counter-clockwise, along the sides that meet in the corners `first` to `last`.
Outline CellEdge(int first, int last, float radius) {
  // All four corners make a closed loop. A shorter run also needs the square corners at its ends,
  // or it would stop where the arcs do: first = last = 2 goes from corner 1 round corner 2 to
  // corner 3.
  const bool whole = last - first == 3;
  Outline edge;
  if (!whole) edge.push_back(CellCorner(first - 1));
  for (int quadrant = first; quadrant <= last; ++quadrant) {
    const Outline corner = RoundedCorner(quadrant, radius);
    edge.insert(edge.end(), corner.begin(), corner.end());
  }
  if (!whole) edge.push_back(CellCorner(last + 1));
  return edge;
}

// Stands on a cell beside the road, and fills what its rounded corners give up with asphalt.
NodeBuilder BlockSidewalk(const RoadStyle& style, int first, int last) {
  return ModelTemplate([=](MeshBuilder& b) {
    Outline edge = CellEdge(first, last, kBlockRadius);
    // CellEdge keeps the cell on its left, but here the road is outside it, so the path is turned
    // round to put the kerb on the cell.
    std::ranges::reverse(edge);
    Kerb(b, edge, style, last - first == 3);
    for (int quadrant = first; quadrant <= last; ++quadrant) {
      Outline fill = RoundedCorner(quadrant, kBlockRadius);
      fill.push_back(CellCorner(quadrant));
      b.Flat(Vec3(0), fill, style.asphalt);
    }
  });
}

// Stands on the road, round the outside of a bend or a dead end.
NodeBuilder BendSidewalk(const RoadStyle& style, int last) {
  const Model kerb([=](MeshBuilder& b) { Kerb(b, CellEdge(0, last, kBendRadius), style); });
  const Model manhole([=](MeshBuilder& b) {
    b.Disc({0.5f, kMarkingHeight, 0.5f}, 0.62f, style.asphalt.Shaded(0.82f));
    b.Disc({0.5f, 2 * kMarkingHeight, 0.5f}, 0.44f, style.asphalt.Shaded(1.14f), 8);
  });
  const Model drain([=](MeshBuilder& b) {
    for (const float x : {-0.9f, -0.6f, -0.3f})
      b.Rect({x, kMarkingHeight, 1.85f}, {0.16f, 0.5f}, style.asphalt.Shaded(0.7f));
  });
  return [=](Node& node) {
    node.Add<MeshRenderer>(kerb.Get());
    node.Add<RoadPoolObjectBase>().props = {&AddMesh(node, "Manhole", manhole.Get()).GetNode(),
                                            &AddMesh(node, "Drain", drain.Get()).GetNode()};
  };
}

NodeBuilder StraightSidewalk(const RoadStyle& style) {
  return ModelTemplate([=](MeshBuilder& b) { Kerb(b, {{-kHalf, -kHalf}, {kHalf, -kHalf}}, style); });
}

void Dashes(MeshBuilder& b, float z, const RoadStyle& style) {
  for (const float side : {-1.0f, 1.0f}) b.Rect({0, kMarkingHeight, z + side * kHalf / 2}, kDash, style.dashes);
}

NodeBuilder RoadCell(const RoadStyle& style) {
  const Model asphalt([=](MeshBuilder& b) { b.Rect(Vec3(0), Vec2(kCellOffset), style.asphalt); });
  const Model dashes([=](MeshBuilder& b) { Dashes(b, 0, style); });
  return [=](Node& node) {
    node.Add<MeshRenderer>(asphalt.Get());
    node.Add<RoadPiece>();
    // Must stay the first child, because ShowDashes reaches it as Child(0).
    AddMesh(node, "Dashes", dashes.Get()).GetNode().SetActive(false);
  };
}

// Modelled at its full length and squeezed into one cell, for the node's scale to undo.
MeshPtr TrailingRoadMesh(const RoadStyle& style, bool isDouble, int cells) {
  MeshBuilder b;
  b.Place({.scale = {1, 1, 1.0f / cells}}, [&] {
    const float end = cells * kHalf;
    b.Rect(Vec3(0), {kCellOffset, 2 * end}, style.asphalt);
    Kerb(b, {{kHalf, -end}, {kHalf, end}}, style);
    if (!isDouble) Kerb(b, {{-kHalf, end}, {-kHalf, -end}}, style);
    for (int cell = 0; cell < cells; ++cell) {
      const float z = -end + kHalf + cell * kCellOffset;
      // A double piece has no kerb on -x and carries the centre line on that edge instead.
      isDouble ? b.Rect({-kHalf, kMarkingHeight, z}, kMidDash, kMidLine) : Dashes(b, z, style);
    }
  });
  return b.Build();
}

NodeBuilder TrailingRoad(const RoadStyle& style, bool isDouble) {
  const auto meshFor = [=, meshes = std::make_shared<std::map<int, MeshPtr>>()](int cells) {
    // A new length inserts an empty entry, which the next line fills. The map is behind a shared
    // pointer, so the copies of this function that the nodes hold use the same meshes.
    MeshPtr& mesh = (*meshes)[cells];
    if (!mesh) mesh = TrailingRoadMesh(style, isDouble, cells);
    return mesh;
  };
  return [=](Node& node) {
    node.Add<MeshRenderer>(meshFor(1));
    node.Add<ScaleableRoadObject>(meshFor);
  };
}

// The road comes from +z and runs into a tunnel under a green hill.
NodeBuilder RoadEnd(const RoadStyle& style, int lanes) {
  return ModelTemplate([=](MeshBuilder& b) {
    const float width = lanes * kCellOffset;
    b.Rect({0, 0, 0}, {width, kCellOffset}, style.asphalt);
    b.Box({0, 0, 0.4f}, {width + 2, 4.4f, 3.7f}, palette::kSteel, {.round = 0.4f, .steps = 1, .bevel = 0.3f});
    const float mouth = width / 2 - 0.2f, z = kHalf + 0.03f;
    // Nothing is cut out of the portal: the mouth is a dark unlit face just beyond the cell's +z
    // edge.
    b.Face({{-mouth, 0, z},
            {mouth, 0, z},
            {mouth, 2.8f, z},
            {mouth - 1, 3.7f, z},
            {1 - mouth, 3.7f, z},
            {-mouth, 2.8f, z}},
           kForward, Unlit(palette::kTyre));
    b.Dome({0, 0, -6}, {width + 9, 6, 14.5f}, Rgb(0x9cc455), 12);
    b.RoundShadow({0, 1.5f, -5}, width / 2 + 4.5f);
  });
}

}  // namespace

void Kerb(MeshBuilder& b, const Outline& edge, const RoadStyle& style, bool closed) {
  struct Line {
    float out, height;
  };
  const auto strip = [&](Line from, Line to, Color color) {
    // Outwards is to the right of the path, hence the minus. Both outlines come from the same
    // edge, and the loop pairs their points by index.
    const Outline near = OffsetOutline(edge, -from.out, closed), far = OffsetOutline(edge, -to.out, closed);
    const auto at = [](Vec2 point, float height) { return Vec3(point.x, height, point.y); };
    // A closed edge has as many segments as points, an open one has one fewer. Adding to i, not
    // subtracting from the unsigned size, keeps an empty edge from wrapping round.
    for (std::size_t i = 0; i + (closed ? 0 : 1) < edge.size(); ++i) {
      const std::size_t next = (i + 1) % edge.size();
      b.Face({at(near[i], from.height), at(near[next], from.height), at(far[next], to.height), at(far[i], to.height)},
             kUp, color);
    }
  };
  // The slope starts 0.04 inside the road, which covers the seam with the asphalt, and climbs to
  // the lip; the flat top then spans 0.14 to 0.66.
  constexpr Line kGutter{-0.04f, 0}, kLip{0.14f, kKerbHeight}, kBack{kKerbWidth, kKerbHeight};
  strip(kGutter, kLip, Lerp(style.kerb, style.asphalt, 0.3f));
  strip(kLip, kBack, style.kerb);
}

void RoadPiece::ShowDashes(float yaw) { GetNode().Child(0).SetLocalRotation(FromYaw(yaw)).SetActive(true); }

void RoadPoolObjectBase::EnableProps() {
  const int count = static_cast<int>(props.size());
  const bool isFirstGround = EquippedTemplate(SkinType::Environment) == Environment0;
  // The draw has one more outcome than there are props. With two, 0 and 1 pick one and 2 matches
  // no index, so none shows; other ground skins take that last case every time.
  const int shown = isFirstGround ? CosmeticRandom().Range(0, count + 1) : count;
  for (int i = 0; i < count; ++i) props[i]->SetActive(i == shown);
}

void ScaleableRoadObject::Init(int scale) { GetNode().Get<MeshRenderer>().mesh = _meshFor(scale); }

void AddRoadRows(PoolData& rows) {
  const auto add = [&](PoolObjectType normal, PoolObjectType survivor, auto piece, auto... arguments) {
    rows.push_back({normal, piece(kTownRoad, arguments...)});
    rows.push_back({survivor, piece(kSurvivorRoad, arguments...)});
  };
  add(Road, RoadSurvivor, RoadCell);
  add(SidewalkStraightPrefab, SidewalkStraightPrefabSurvivor, StraightSidewalk);
  // For sidewalks the extra numbers are corners for CellEdge: BendSidewalk takes the last one and
  // starts at 0, BlockSidewalk takes first and last.
  add(SidewalkCornerPrefab, SidewalkCornerPrefabSurvivor, BendSidewalk, 0);
  add(SidewalkOutPrefab, SidewalkOutPrefabSurvivor, BendSidewalk, 1);
  add(SidewalkOuterTurnPrefab, SidewalkOuterTurnPrefabSurvivor, BlockSidewalk, 2, 2);
  add(SidewalkOuterThreeSidePrefab, SidewalkOuterThreeSidePrefabSurvivor, BlockSidewalk, 0, 1);
  add(SidewalkOuterCirclePrefab, SidewalkOuterCirclePrefabSurvivor, BlockSidewalk, 0, 3);
  add(TrailingRoadSingle, TrailingRoadSurvivorSingle, TrailingRoad, false);
  add(TrailingRoadDouble, TrailingRoadSurvivorDouble, TrailingRoad, true);
  add(RoadEndSingle, RoadEndSingleSurvivor, RoadEnd, 1);
  rows.push_back({RoadEndDoubleRoad, RoadEnd(kSurvivorRoad, 2)});
  rows.push_back({RoadMid, ModelTemplate([](MeshBuilder& b) { b.Rect({0, kMarkingHeight, 0}, kMidDash, kMidLine); })});
}

}  // namespace lark::gameplay
