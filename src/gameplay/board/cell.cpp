/*
 * Parks a vehicle's data on a cell and works out where the middle of its body lies.
 */
#include "gameplay/board/cell.h"

namespace lark::gameplay {

void Cell::SetVehicleData(VehicleType type, VehicleDirection direction, VehicleAlignment alignment) {
  hasVehicle = true;
  vehicleType = type;
  vehicleDirection = direction;
  vehicleAlignment = alignment;
  posOffset = FootprintOffset(type, alignment);
}

Vec3 FootprintOffset(VehicleType type, VehicleAlignment alignment) {
  constexpr int kUnitsPerTailCell = 2;
  // The body trails behind the head: facing up with a tail length of 2 gives (0, 0, -4).
  return (StepOf(Opposite(alignment)) * (kUnitsPerTailCell * TailLength(type))).ToVector3();
}

}  // namespace lark::gameplay
