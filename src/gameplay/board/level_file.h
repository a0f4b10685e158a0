// A level file as plain values: the size of the board and its tiles in file order. Reading checks everything that can
// be told from one tile; building a Grid from it checks the rest.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/board/tile_code.h"

namespace lark::gameplay {

// One thing on one cell. Of the fields after the rotation, a tile uses only those of its kind.
struct Tile {
  std::string code;  // As written.
  Coord coord;
  int rotation = 0;

  int group = -1;                         // Transporters and their cars, trams, rail corners, presses and props.
  int order = 0;                          // A rail corner's place along its line.
  int moveCount = 0;                      // A bomb's countdown.
  int pedestrianId = 0;                   // Pairs the two ends of a pedestrian's walk.
  int lineCount = 1;                      // The lanes a traffic light covers.
  std::string color;                      // The exit a roundabout car takes.
  std::array<std::string, 4> sideColors;  // A roundabout's exits: up, down, left, right.
  std::vector<int> carJumperIds;

  TileType Type() const { return GetTileType(code); }
  bool IsRaisedPress() const { return code.find('S') != std::string::npos; }
  // For a traffic light: the side on which its road lies, and the cells it covers there.
  VehicleAlignment LightDirection() const;
  std::vector<Coord> LightCells() const;
};

struct LevelFile {
  static constexpr int kMaxSide = 100;

  int width = 0;
  int height = 0;
  std::vector<Tile> tiles;
  // As authored ("CLP"). The budget and the time in play come from the level order.
  bool hasProperties = false;
  int moves = 0;
  float time = 0;

  // Throws LevelError, naming the tile at fault.
  static LevelFile Parse(std::string_view text);
  // The file's text, one tile a line.
  std::string ToText() const;
};

// Runs one step of reading or placing a tile, and names the tile in the error if that step fails.
template <typename Step>
void ForTile(const Tile& tile, Step&& step) {
  try {
    step();
  } catch (const LevelError& error) {
    throw LevelError("Tile \"" + tile.code + "\" at " + tile.coord.ToString() + ": " + error.what());
  }
}

}  // namespace lark::gameplay
