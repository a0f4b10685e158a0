#pragma once

#include <array>

#include "gameplay/elements/countdown_truck.h"

namespace lark::gameplay {

// Fires two missiles into the move counter, each of which takes one move.
class RocketTruck : public CountdownTruck {
 public:
  void Build();
  bool IsAnimating() const override { return CountdownTruck::IsAnimating() || _completedMissiles < _firedMissiles; }

 private:
  void PlayBlast() override;
  void LandUnseen() override;
  void OnWarningOver() override;
  void FireMissile();
  void OnMissileLanded();

  Animator* _animations = nullptr;
  std::array<Ref<Node>, 2> _missiles;
  int _firedMissiles = 0;
  int _completedMissiles = 0;
};

}  // namespace lark::gameplay
