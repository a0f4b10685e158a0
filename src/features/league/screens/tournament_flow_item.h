#pragma once

#include "framework/flow/dynamic_flow.h"

namespace lark::features {

// The menu flow's step for tournaments: finishes one whose time is up and shows its leaderboard, or invites the player
// to the first.
class TournamentFlowItem : public DynamicFlowItem {
 public:
  bool ShouldProcess(bool isAfterWin) override;
  void Process(Action onComplete) override;

 private:
  DynamicFlowEvent EventType() const override { return DynamicFlowEvent::Tournament; }
  std::optional<int> InFTUETillLevel(int) override { return std::nullopt; }
};

}  // namespace lark::features
