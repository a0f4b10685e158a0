// Grid coordinates and the four directions of the board. Column x runs along world x (to the right of the screen),
// row y along world z (up the screen). A yaw of 0 faces up the board and a yaw of 90 faces right.
#pragma once

#include <array>
#include <compare>
#include <string>

#include "engine/core/math.h"

namespace lark::gameplay {

// The way a vehicle faces, and any of the four grid directions.
enum class VehicleAlignment { Up = 0, Left = 1, Right = 2, Down = 3 };

inline constexpr std::array kAlignments = {VehicleAlignment::Up, VehicleAlignment::Left, VehicleAlignment::Right,
                                           VehicleAlignment::Down};

struct Coord {
  int x = 0;
  int y = 0;

  friend constexpr auto operator<=>(Coord, Coord) = default;  // Column by column, like the grid.
  friend constexpr Coord operator+(Coord a, Coord b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Coord operator-(Coord a, Coord b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Coord operator*(Coord a, int n) { return {a.x * n, a.y * n}; }

  constexpr bool IsVertical() const { return x == 0 && y != 0; }
  constexpr bool IsHorizontal() const { return x != 0 && y == 0; }
  Vec3 ToVector3() const { return {static_cast<float>(x), 0.f, static_cast<float>(y)}; }
  // Throws unless this is a unit step along one axis.
  VehicleAlignment ToAlignment() const;
  std::string ToString() const;
};

// The unit step in a direction.
constexpr Coord StepOf(VehicleAlignment alignment) {
  constexpr std::array<Coord, 4> kSteps = {{{0, 1}, {-1, 0}, {1, 0}, {0, -1}}};
  return kSteps[static_cast<int>(alignment)];
}

constexpr float YawOf(VehicleAlignment alignment) {
  constexpr std::array kYaws = {0.f, 270.f, 90.f, 180.f};
  return kYaws[static_cast<int>(alignment)];
}

constexpr VehicleAlignment Opposite(VehicleAlignment alignment) {
  return static_cast<VehicleAlignment>(3 - static_cast<int>(alignment));
}

// The direction nearest to a yaw in degrees. A diagonal counts as up or down.
VehicleAlignment GetVehicleAlignment90(float yaw);

// The width and depth of a cell in world units.
inline constexpr float kCellOffset = 4.5f;

}  // namespace lark::gameplay
