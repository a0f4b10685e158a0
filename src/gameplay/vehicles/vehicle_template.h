// Makes the nodes that every vehicle has:
//
//   root      the Vehicle, its movement, body, solid box and animator
//     TapBox  the trigger that takes touches and meets stops, chargers and pedestrians
//     Sway
//       Visual  the model and the arrow; clips move this node
//
// A special vehicle's template is one call, then its model and its own clips:
//
//   Node& visual = BuildVehicle(root.Add<Bulldozer>());
//   AddMesh(visual, "Body", kBulldozer.Get());
#pragma once

#include <optional>

#include "gameplay/pool/pool_data.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

// The layers that a touch can hit: vehicles, and elements that are PointerHandlers.
inline constexpr int kVehicleLayer = 15;
inline constexpr int kElementTapLayer = 16;

// Where the arrow lies, when not on the roof of a car or, for a long vehicle, of a truck.
struct ArrowPlace {
  float height;
  float z = 0;
};

// Answers the visual node. The animator has the states "VehicleIdle", "VehicleFrozen" and those of a car jumper's
// flight.
Node& BuildVehicle(Vehicle& vehicle, std::optional<ArrowPlace> arrow = std::nullopt);

// The rows of the eighteen cars and the truck.
void AddVehicleTemplates(PoolData& rows);

}  // namespace lark::gameplay
