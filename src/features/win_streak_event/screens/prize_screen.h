// The win-streak balloons' prize: the grand or the halfway prize, split among the player and the rivals still in the
// run. The player's share was granted with the win and held back from the counters; this screen releases it.
#pragma once

#include <array>

#include "features/win_streak_event/win_streak_event_data.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {
class AvatarView;
}

namespace lark::features {

struct WinStreakEventRewardScreenParameters : BaseScreenParameters {
  WinStreakRewardData rewardData;
  Action onComplete;
};

ScreenType PrizeScreenType(EventStage stage);

class WinStreakEventRewardScreen final : public BaseScreen {
 public:
  static constexpr int kBotAvatars = 6;

  explicit WinStreakEventRewardScreen(EventStage stage) : _eventStage(stage) {}

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void ClaimButtonClick();

  EventStage _eventStage;
  Node *_bigReward = nullptr, *_halfReward = nullptr;
  Text *_title = nullptr, *_winnerText = nullptr, *_rewardAmountText = nullptr, *_moreWinnersText = nullptr;
  std::array<services::AvatarView*, kBotAvatars> _botAvatars{};
  kit::ButtonView* _claimButton = nullptr;
  Action _onComplete;
};

}  // namespace lark::features
