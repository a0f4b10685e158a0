// The game scene's part in stops: it puts vehicles into the stops they start on, and owns what shows a stuck vehicle.
#pragma once

#include <memory>

#include "framework/scenes/singleton.h"

namespace lark::inline engine {
class Animator;
struct Texture;
}  // namespace lark::inline engine

namespace lark::gameplay {

class CameraTargetFollower;
class Vehicle;
struct LevelGenerationData;

class StopManager : public SceneSingleton<StopManager> {
 public:
  static void ForceVehiclesEnterToStopForStart(LevelGenerationData& board);

  // A second camera films the stuck vehicle, for the end-game offer to show.
  void FilmStuckVehicle(Vehicle& vehicle);
  void StopFilming();
  std::shared_ptr<const Texture> StuckView() const;
  // Reddens the edges of the screen for a moment, at each pretended impact.
  void FlashScreen();

 private:
  void OnCreate() override;

  CameraTargetFollower* _stopStuckFollower = nullptr;
  Animator* _flash = nullptr;
};

}  // namespace lark::gameplay
