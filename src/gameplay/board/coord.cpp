/*
 * Turns steps and yaws into the four grid directions.
 */
#include "gameplay/board/coord.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace lark::gameplay {

VehicleAlignment Coord::ToAlignment() const {
  for (const VehicleAlignment alignment : kAlignments) {
    // The step must match exactly, so (0, 2) or a diagonal ends in the throw.
    if (StepOf(alignment) == *this) return alignment;
  }
  throw std::invalid_argument(fmt::format("({}) is not a direction", ToString()));
}

std::string Coord::ToString() const { return fmt::format("{},{}", x, y); }

VehicleAlignment GetVehicleAlignment90(float yaw) {
  using enum VehicleAlignment;
  constexpr std::array kClockwise = {Up, Right, Down, Left};
  const long quarters = std::lrint(yaw / 90.f);  // Halves go to the even quarter.
  // The double remainder brings negative turns into range: -90 degrees is -1 quarters, which
  // becomes 3, Left.
  return kClockwise.at((quarters % 4 + 4) % 4);
}

}  // namespace lark::gameplay
