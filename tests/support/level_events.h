// The level's events as the game raises them, for tests of what listens to them. A level's end goes through its
// typed outcome, built as the rules build it; any other event goes to the hub as it is.
#pragma once

#include "framework/events/game_event_hub.h"
#include "framework/levels/level_outcome.h"

namespace lark::test {

// The outcome of the level started last (or, before any start, of the one the index names), ending so, as the rules
// build it.
LevelOutcome PlayedOutcome(LevelEnding ending = LevelEnding::Won);

// LevelSuccess and LevelFail raise `outcome` (by default the played level's, won or lost by its moves), and
// EndGameOfferUsed the answer of a coin continue after a loss by moves; other types carry `parameters` only. No
// analytics event is sent.
void RaiseLevelEvent(GameEventType type, Parameters parameters = {}, std::optional<LevelOutcome> outcome = {});

}  // namespace lark::test
