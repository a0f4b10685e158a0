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

// One way from two: the last point of the first and the first of the second become a single point, halfway between.
std::vector<Vec3> MergeSplines(std::vector<Vec3> first, const std::vector<Vec3>& second);

}  // namespace lark::gameplay
