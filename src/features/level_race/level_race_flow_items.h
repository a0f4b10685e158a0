// The level race's steps of the menu flow. Both stand in the flow's first group, of which only one runs.
#pragma once

#include "framework/flow/dynamic_flow.h"

namespace lark::features {

// Invites the player when a win reaches the open level, and shows the final standings of a race that is over, then
// the invitation to the next.
class LevelRaceFlowItem final : public DynamicFlowItem {
 public:
  explicit LevelRaceFlowItem(bool afterWin) : _afterWin(afterWin) {}

  bool ShouldProcess(bool isAfterWin) override;
  void Process(Action onComplete) override;

 private:
  DynamicFlowEvent EventType() const override { return DynamicFlowEvent::LevelRace; }
  std::optional<int> InFTUETillLevel(int maxLevel) override;

  bool _afterWin;
};

// Invites the player to a race after a win on every sixth level, while no race runs.
class LevelRaceFlowItemWithSegmentation final : public DynamicFlowItem {
 public:
  explicit LevelRaceFlowItemWithSegmentation(bool afterWin) : _afterWin(afterWin) {}

  bool ShouldProcess(bool isAfterWin) override;
  void Process(Action onComplete) override;

  // ..., 5, 11, 17, 23, ...
  static bool IsSegmentationLevel(int level);

 private:
  DynamicFlowEvent EventType() const override { return DynamicFlowEvent::LevelRace; }
  std::optional<int> InFTUETillLevel(int maxLevel) override;

  bool _afterWin;
};

}  // namespace lark::features
