/*
 * Sorts event types into three ways of raising them, and fills in a missing outcome with
 * PlayedOutcome. That one asks the level helpers at the moment of the call, so they must already
 * stand at the level that is meant.
 */
#include "support/level_events.h"

#include "framework/levels/end_game_offer_answer.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"

namespace lark::test {

LevelOutcome PlayedOutcome(LevelEnding ending) {
  // Without a level order, as in tests of the framework alone, the index names a normal level.
  const LevelHelper::PlayedLevel played = LevelAddressableHelper::HasLevelsData()
                                              ? LevelHelper::GetPlayedLevel()
                                              : LevelHelper::PlayedLevel{.mainIndex = LevelHelper::GetLevelIndex()};
  // Only Failed carries a reason. A test that needs a loss for another reason has to pass its own
  // outcome.
  const bool isLost = ending == LevelEnding::Failed;
  return {.level = played.mainIndex,
          .type = played.type,
          .category = played.category,
          .ending = ending,
          .failReason = isLost ? std::optional(LevelFailReason::Move) : std::nullopt};
}

void RaiseLevelEvent(GameEventType type, Parameters parameters, std::optional<LevelOutcome> outcome) {
  const bool isWin = type == GameEventType::LevelSuccess;
  // Both `parameters` and `outcome` are ignored here, since the answer is fixed.
  if (type == GameEventType::EndGameOfferUsed) {
    return EndGameOffer::RaiseUsed(
        {.acceptType = EGOAcceptType::Coin, .failReason = LevelFailReason::Move, .rewardAmount = 5, .failWarning = ""},
        std::nullopt, false);
  }
  if (!isWin && type != GameEventType::LevelFail) {
    return GameEventHubHelper::TriggerEvent(type, std::move(parameters), std::nullopt, {}, false);
  }
  // From here on the outcome alone says how the level ended, and `type` is not looked at again.
  if (!outcome) outcome = PlayedOutcome(isWin ? LevelEnding::Won : LevelEnding::Failed);
  LevelEnd::Raise(*outcome, std::move(parameters), std::nullopt, {}, false);
}

}  // namespace lark::test
