// Every vehicle that could be parked on a site, with the cells that it would cover and drive over. Only those are
// listed whose arrow tells a player the truth: each takes all its turns where one would expect, and ends off the board.
#pragma once

#include <bitset>

#include "tools/levels/fixtures.h"

namespace lark::tools::levels {

inline constexpr Coord kLargestBoard{15, 22};

using CellSet = std::bitset<kLargestBoard.x * kLargestBoard.y>;
constexpr size_t BitOf(Coord coord) { return coord.x * kLargestBoard.y + coord.y; }

struct Piece {
  std::vector<Tile> tiles;  // The vehicle, then its stones or rail corners.
  CellSet body;             // What blocks others until it has left: itself, and a bulldozer's stones.
  CellSet stones;
  CellSet way;
  CellSet track;  // Shared with no other piece's track: rails and stones.
  int length = 0;
  int turns = 0;
  unsigned passages = 0;  // A bit for each of the site's passages that it takes.
};

// The pieces of one kind, and how many of them the level is to have.
struct Stock {
  std::vector<Piece> pieces;
  int wanted = 0;
  std::optional<size_t> waitsFor;  // A transporter leaves after all pieces of that stock.
};

// The first stock is the plain cars.
std::vector<Stock> ListPieces(const Site& site, const Recipe& recipe, Rng& rng);

// At most how many cars the site could park.
int CountParkingSpaces(const Site& site);

}  // namespace lark::tools::levels
