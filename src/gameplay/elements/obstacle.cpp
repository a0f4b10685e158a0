/*
 * Builds the piles of stones and keeps the grid and the crash maps in step with whether they can
 * be hit. Init puts a pile into its cell, a coming bulldozer or a disabled node takes it out of
 * both, and setting it down puts it back. The cell is remembered throughout, so Init must come
 * before the pile is lifted or set down.
 */
#include "gameplay/elements/obstacle.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/models/model.h"
#include "gameplay/rules/oracle.h"

namespace lark::gameplay {
namespace {

constexpr float kHeight = 1.5f;  // Of the node above the road.
// Centred on the node, which is 1.5 above the road, so its height of 3 starts at the road.
constexpr Box kSolid{Vec3(0), {2, 2 * kHeight, 2}};

// Flat faces round an uneven ring, narrowing to a tilted top.
void Boulder(MeshBuilder& b, Vec2 at, float radius, float yaw, Color color) {
  constexpr float kReach[] = {1, 0.88f, 1.08f, 0.92f, 1.04f, 0.85f};
  const Outline ring = EllipseOutline(Vec2(2 * radius), std::size(kReach));
  std::vector<Vec3> foot, top;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2 point = ring[i] * kReach[i];
    foot.emplace_back(point.x, 0.2f * radius, point.y);
    // The height rises evenly with x, which tilts the top but keeps its six corners in one plane,
    // so that a single face can close it.
    top.emplace_back(0.55f * point.x, 1.35f * radius + 0.12f * point.x, 0.55f * point.y);
  }
  b.Place({{at.x, 0, at.y}, {0, yaw, 0}}, [&] {
    for (size_t i = 0; i < foot.size(); ++i) {
      const size_t next = (i + 1) % foot.size();
      b.Face({foot[i], foot[next], top[next], top[i]}, foot[i] + foot[next], color.Shaded(0.92f));
    }
    b.Face(top, kUp, color);
  });
}

Model Pile(float yaw, float spread) {
  return Model([=](MeshBuilder& b) {
    b.RoundShadow({0, 0.5f, 0}, 2.1f);
    b.Place({.angles = {0, yaw, 0}}, [&] {
      Boulder(b, {-0.35f, 0.45f}, 1.55f, yaw, Rgb(0xd9d2c5));
      Boulder(b, Vec2(1.05f, -0.6f) * spread, 1.1f, 40, Rgb(0xbfb5a5));
      Boulder(b, Vec2(-0.75f, -1.2f) * spread, 0.85f, 100, Rgb(0xeae4d8));
      // Divided where the others are multiplied: when the larger stones move in, this one moves
      // out, so the looks differ in more than their turn.
      Boulder(b, Vec2(1.3f, 1.15f) / spread, 0.55f, 10, Rgb(0xa89e90));
    });
  });
}

const Model kPiles[Obstacle::kLooks] = {Pile(0, 1), Pile(100, 0.9f), Pile(190, 1.08f), Pile(290, 0.96f)};

}  // namespace

void Obstacle::Build(Node& root, int look) {
  root.tag = "Obstacle";
  root.Add<Obstacle>();
  root.Add<Collider>(kSolid);
  MeshRenderer& stones = AddMesh(root, "Stones", kPiles[look].Get(), -kUp * kHeight);
  root.Add<Animator>().Add("Drop").Scale(stones, {{0, 1}, {0.08f, {1.2f, 0.7f, 1.2f}}, {0.4f, 1, Ease::OutBack}});
}

void Obstacle::Init(LevelHandler& board, Coord cell) {
  _board = board;
  initialCell = cell;
  initialPosition = board.Data().GetSpawnPos(cell) + kUp * kHeight;
  pendingPickedUp = false;
  GetNode().SetPosition(initialPosition);
  board.Data().grid.At(cell).SetObstacle(this);
}

void Obstacle::LeaveCell() {
  // Switching off can come before Init or after the board is gone, and then there is no cell to
  // clear.
  if (_board) _board->Data().grid.At(initialCell).SetObstacle(nullptr);
}

void Obstacle::RemoveObstacleFormCrashMap() {
  pendingPickedUp = true;
  LeaveCell();
  Oracle::RemoveObstacleFromCrashMaps(this);
}

void Obstacle::SetColliderEnabled(bool isEnabled) {
  GetNode().Get<Collider>().SetEnabled(isEnabled);
  // Lifting does not touch the crash maps; RemoveObstacleFormCrashMap has to have done that when
  // the bulldozer was sent.
  if (!isEnabled) return LeaveCell();
  pendingPickedUp = false;
  _board->Data().grid.At(initialCell).SetObstacle(this);
  // Comes last, because the maps are worked out anew and need the stones back in their cell.
  Oracle::GenerateCrashMaps();
}

void Obstacle::Reset() { GetNode().Get<Animator>().Play(); }

}  // namespace lark::gameplay
