// How the player took the end-game offer's continue, as one value. The offer raises it once, through EndGameOffer, on
// the hub's EndGameOfferUsed; the rules and the survivor run revive the level from it.
//
// The hub event keeps its parameters ("accept_type", "reward_amount", "fail_reason" and, for coins, "fail_warning"),
// which come from the answer and are there for analytics; no listener reads the answer back out of them.
//
//   EndGameOffer::OnUsed(this, {.distribute = [](const EndGameOfferAnswer& taken, Parameters&) { Revive(taken); }});
#pragma once

#include <optional>
#include <string>

#include "framework/events/typed_game_event.h"
#include "framework/levels/level_outcome.h"

namespace lark::inline framework {

struct EndGameOfferAnswer {
  EGOAcceptType acceptType = EGOAcceptType::None;
  LevelFailReason failReason = LevelFailReason::Move;
  int rewardAmount = 0;                    // the moves the offer promised
  std::optional<std::string> failWarning;  // only the coin continue names it: the warning on show, or ""

  // The hub event's parameters, in the order they are sent.
  Parameters ToParameters() const;
};

class EndGameOffer {
 public:
  using Listener = TypedGameEvent<EndGameOfferAnswer>::Listener;

  // A registration ends with its owner.
  static void OnUsed(Owner owner, Listener listener);
  // For the offer, and for tests that stand in for it. The arguments after the answer are the hub's.
  static void RaiseUsed(const EndGameOfferAnswer& answer,
                        const std::optional<AnalyticsKeyList>& analyticsKeys = std::nullopt, bool sendAnalytics = true);
};

}  // namespace lark::inline framework
