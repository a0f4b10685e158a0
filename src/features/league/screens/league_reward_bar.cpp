/*
 * Builds a coin counter when attached; Prepare and CoinImageRect reach through it, so neither may
 * be called before that.
 */
#include "features/league/screens/league_reward_bar.h"

#include "kit/kit.h"

namespace lark::features {

void LeagueRewardBar::OnAttached() {
  UiComponent::OnAttached();
  _counter = &kit::Counter(*this, "Reward", "icons/coin");
}

void LeagueRewardBar::Prepare(const RewardData& data) { _counter->SetValueNow(data.amount); }

RectTransform& LeagueRewardBar::CoinImageRect() const { return _counter->icon.GetRect(); }

}  // namespace lark::features
