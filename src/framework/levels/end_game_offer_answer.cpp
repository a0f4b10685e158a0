/*
 * Sends the player's answer through the hub in two forms at once: the typed value for listeners
 * and the parameters made from it for analytics.
 */
#include "framework/levels/end_game_offer_answer.h"

namespace lark::inline framework {

Parameters EndGameOfferAnswer::ToParameters() const {
  Parameters parameters = {{"accept_type", acceptType}, {"reward_amount", rewardAmount}, {"fail_reason", failReason}};
  // No warning leaves the key out altogether, while an empty one is still sent as "", so the two
  // cases can be told apart.
  if (failWarning) parameters["fail_warning"] = *failWarning;
  return parameters;
}

void EndGameOffer::OnUsed(Owner owner, Listener listener) {
  TypedGameEvent<EndGameOfferAnswer>::Register(std::move(owner), GameEventType::EndGameOfferUsed, std::move(listener));
}

void EndGameOffer::RaiseUsed(const EndGameOfferAnswer& answer, const std::optional<AnalyticsKeyList>& analyticsKeys,
                             bool sendAnalytics) {
  TypedGameEvent<EndGameOfferAnswer>::Trigger(GameEventType::EndGameOfferUsed, answer, answer.ToParameters(),
                                              analyticsKeys, {}, sendAnalytics);
}

}  // namespace lark::inline framework
