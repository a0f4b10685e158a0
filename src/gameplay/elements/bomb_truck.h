#pragma once

#include "gameplay/elements/countdown_truck.h"

namespace lark::gameplay {

// Its bomb goes off where it stands.
class BombTruck : public CountdownTruck {
 public:
  // Whether a level's bombs ride on these, and not on rocket trucks.
  static bool IsTruckEnabled();

  void Build();
  void PlayAppearAnimation() override;

 private:
  void PlayBlast() override;
  void LandUnseen() override { OnBombExplode(); }
  bool Counts(const Vehicle* tapped) const override { return !tapped || tapped->Type() != VehicleType::PostTruck; }
  void OnWarningOver() override;
  void OnBombExplode();

  Animator* _animations = nullptr;
  Node* _bombVfx = nullptr;
};

}  // namespace lark::gameplay
