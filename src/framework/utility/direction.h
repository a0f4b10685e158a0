#pragma once

namespace lark::inline framework {

// Steps of 45 degrees, clockwise from up.
enum class Direction { Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

// Degrees about the vertical axis.
constexpr float ToEuler(Direction direction) { return static_cast<float>(direction) * 45; }

constexpr Direction Rotate(Direction direction, int steps) {
  return static_cast<Direction>((static_cast<int>(direction) + steps % 8 + 8) % 8);
}

}  // namespace lark::inline framework
