/*
 * Keeps a stored count of wins that goes up on LevelSuccess and back to 0 when a level is given
 * up. A lost level alone changes nothing: after three wins, a loss that is continued and won makes
 * four.
 */
#include "framework/levels/level_success_streak_counter.h"

#include "framework/events/game_event_hub.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {
namespace {

const PersistedItem<int> kStreak{"LevelSuccessStreakCount", 0};

}  // namespace

void LevelSuccessStreakCounter::Init() {
  const auto increase = [](auto&) { PersistenceManager::Set(kStreak, GetStreak() + 1); };
  // Takes its argument generically, because the hub passes Parameters and the kill event passes a
  // GameType.
  const auto reset = [](const auto&) { PersistenceManager::Set(kStreak, 0); };
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess, {.distribute = increase});
  GameEventHubHelper::Register(Owner::App(), {GameEventType::EndGameOfferRejected, GameEventType::Quit},
                               {.distribute = reset});
  // Has to be subscribed before the kill checker's initialize step runs, which raises this event
  // at most once per call.
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(Owner::App(), reset);
}

int LevelSuccessStreakCounter::GetStreak() { return PersistenceManager::Get(kStreak); }

}  // namespace lark::inline framework
