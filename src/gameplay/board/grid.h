// The cells of one board and the layout of the elements that span several of them. A grid is a plain value that needs
// no scene: the game builds its scene objects from one, and tools copy one to try moves.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gameplay/board/cell.h"
#include "gameplay/board/level_file.h"

namespace lark::gameplay {

// Three by three cells round a centre, with a colour on each side.
struct RoundaboutLayout {
  Coord center;
  std::array<std::string, 4> sideColors;  // Up, down, left, right; in lower case.

  bool IsOnRing(Coord coord) const;
  std::optional<VehicleAlignment> ExitOf(std::string_view color) const;
};

struct RailCorner {
  Coord coord;
  int group = 0;
  int order = 0;
};

struct CarJumperElementData {
  int id = 0;
  std::vector<Coord> cells;  // Where its button stands.
  std::optional<Coord> targetCell1;
  std::optional<Coord> targetCell2;

  bool Lifts(std::optional<Coord> coord) const { return coord && (targetCell1 == coord || targetCell2 == coord); }
};

struct PedestrianData {
  int id = 0;
  Coord start;
  Coord end;

  // The cells of the straight line between the two ends, without those.
  std::vector<Coord> Crossing() const;
};

class Grid {
 public:
  // Lays the tiles in file order and works out the roads. Throws LevelError.
  explicit Grid(const LevelFile& level);

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Contains(Coord c) const { return c.x >= 0 && c.x < _width && c.y >= 0 && c.y < _height; }
  bool IsEdge(Coord c) const { return c.x == 0 || c.x == _width - 1 || c.y == 0 || c.y == _height - 1; }
  // False off the board.
  bool IsRoad(Coord c) const { return Contains(c) && At(c).IsRoad(); }

  // At throws off the board, where Find answers null.
  Cell& At(Coord c) { return _cells[IndexOf(c)]; }
  const Cell& At(Coord c) const { return _cells[IndexOf(c)]; }
  Cell* Find(Coord c) { return Contains(c) ? &At(c) : nullptr; }
  const Cell* Find(Coord c) const { return Contains(c) ? &At(c) : nullptr; }
  // Column by column. A vehicle's id is its place among the vehicles in this order.
  std::span<Cell> Cells() { return _cells; }
  std::span<const Cell> Cells() const { return _cells; }

  // Marks the cells that the body of each parked vehicle covers behind its head.
  void ReGenerateNeighbourMap();
  // Parks the vehicle of one cell on another, or turns it where it stands.
  void MoveVehicle(Coord from, Coord to, VehicleAlignment alignment);
  // A car jumper's exchange. Arrow, facing and group travel; the body's offset and length stay with the platform.
  void SwapVehicleData(Coord first, Coord second);

  const RoundaboutLayout* FindRoundabout(Coord onRing) const;
  // The first car jumper that lifts from this cell, and every one that shares a platform with it.
  std::vector<const CarJumperElementData*> GetConnectedCarJumpersForCell(Coord coord) const;

  // Each in the order of its first tile.
  std::vector<RoundaboutLayout> roundabouts;
  std::vector<RailCorner> railCorners;
  std::vector<CarJumperElementData> carJumpers;
  std::vector<PedestrianData> pedestrians;

 private:
  size_t IndexOf(Coord c) const {
    if (!Contains(c)) ThrowOffBoard(c);
    return static_cast<size_t>(c.x * _height + c.y);
  }
  [[noreturn]] static void ThrowOffBoard(Coord coord);

  int _width;
  int _height;
  std::vector<Cell> _cells;
};

}  // namespace lark::gameplay
