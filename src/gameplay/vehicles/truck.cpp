#include "gameplay/vehicles/truck.h"

#include "framework/audio/audio_manager.h"

namespace lark::gameplay {

void Truck::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  AudioManager::PlayAudio(AudioType::TruckMoveSound);
}

}  // namespace lark::gameplay
