/*
 * Builds a truck around one body mesh, swaps that mesh for the equipped vehicle skin whenever Init
 * runs, and plays the truck's move sound after the base tap handling.
 */
#include "gameplay/vehicles/truck.h"

#include "framework/audio/audio_manager.h"
#include "gameplay/models/cars.h"
#include "gameplay/pool/skin_templates.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {

void Truck::BuildTemplate(Node& root) {
  auto& truck = root.Add<Truck>();
  truck._body = &AddMesh(BuildVehicle(truck), "Body", TruckMesh(PoolObjectType::DefaultVehicle01));
}

void Truck::Init(int vehicleID, int stageIndex) {
  Vehicle::Init(vehicleID, stageIndex);
  _body->mesh = TruckMesh(EquippedTemplate(SkinType::Vehicle), vehicleID);
}

void Truck::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  // Stands in for CarStart, which the base tap skips for trucks.
  AudioManager::PlayAudio(AudioType::TruckMoveSound);
}

}  // namespace lark::gameplay
