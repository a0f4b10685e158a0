/*
 * Turns won levels into a persisted count, and that count into the states the menu and the flow
 * ask about. Initialize hooks the rules to wins, losses, kills and scene changes; the handlers
 * change the count and a one-shot permission kept for the app run. PowerUpFlowItem reads both: it
 * shows the introduction, or has the button fill and, when the count stands exactly at the target,
 * holds the flow until the activation screen is done. Initialize has to run before anyone
 * subscribes to the events, since it clears them.
 */
#include "features/power_up/power_up.h"

#include <map>
#include <string>

#include "engine/core/app_run.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "services/fail_warnings/fail_warning_helper.h"

namespace lark::features {

// ---- The rules ----

struct PowerUpRules::RunData {
  bool shouldShowScreenFlowConsumable = true;
  PowerUpEvents events;
};

// Each power-up's, by its type.
PowerUpRules::RunData& PowerUpRules::Run() {
  // The entry is made on first use, with the permission set. A std::map keeps its entries in place
  // as others are added, so a reference from Events() stays good when the other power-up makes its
  // own.
  return RunState<std::map<std::string, RunData, std::less<>>>()[_numbers.warningType];
}

void PowerUpRules::Initialize() {
  using enum GameEventType;
  // A kill is heard as the app starts again, before anything of the level is known, so it asks for the count alone.
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(Owner::App(), [this](GameType) {
    if (IsCharged()) SetCount(0);
  });
  Events().Clear();
  LevelEnd::OnWon(Owner::App(), {.distribute = [this](const LevelOutcome& won, Parameters&) { OnWin(won.level); }});
  GameEventHubHelper::Register(Owner::App(), {EndGameOfferRejected, Quit, LevelRetry},
                               {.distribute = [this](Parameters&) { OnLoss(); }});
  const auto isActive = [this] { return IsActive(); };
  using services::FailWarningHelper;
  FailWarningHelper::AddFailWarningCheck(_numbers.warningType, isActive, _numbers.warningName,
                                         _numbers.failWarningPriority);
  FailWarningHelper::AddQuitWarningCheck(_numbers.warningType, isActive, _numbers.warningName,
                                         _numbers.quitWarningPriority);
  if (_numbers.emptiesWhileClosed) {
    SceneHandler::OnSceneUnload().Subscribe(Owner::App(), [this](SceneType) { OnSceneUnload(); });
  }
}

bool PowerUpRules::IsEnabled() const { return IsEnabledAt(LevelHelper::GetLevelIndex()); }

bool PowerUpRules::IsEnabledAt(int level) const {
  // The bound is exclusive: with lastClosedLevel at 20, level 21 is the first that can pass. The
  // open level, in IsOpen and OnWin, is inclusive.
  return ConfigSystem::GetBool(_numbers.isEnabled) && level > _numbers.lastClosedLevel;
}

int PowerUpRules::OpenLevel() const { return ConfigSystem::GetInt(_numbers.openLevel); }
int PowerUpRules::Target() const { return _numbers.target(); }
bool PowerUpRules::IsOpen() const { return IsEnabled() && LevelHelper::GetLevelIndex() >= OpenLevel(); }

int PowerUpRules::Count() const { return PersistenceManager::Get(_numbers.winCount); }
void PowerUpRules::SetCount(int count) { PersistenceManager::Set(_numbers.winCount, count); }

bool PowerUpRules::ShouldShowScreenFlow() {
  if (!IsOpen()) return false;
  // The permission is spent even when the count is above 0 and the answer is no. A closed power-up
  // has returned by now and keeps its own.
  const bool isPermitted = std::exchange(Run().shouldShowScreenFlowConsumable, false);
  return isPermitted && Count() == 0;
}

bool PowerUpRules::ShouldPlayProgressAnimation() const { return IsOpen() && Count() >= 1 && Count() <= Target(); }

PowerUpEvents& PowerUpRules::Events() { return Run().events; }

// Only the wins of the open level and later count, whatever level the index has moved on to.
void PowerUpRules::OnWin(int wonLevel) {
  if (wonLevel < OpenLevel() || !IsEnabledAt(wonLevel)) return;
  SetCount(Count() + 1);
  // The count runs on past the target, so equality marks one win: with a target of 5 the fifth win
  // adds an activation and the sixth does not.
  if (_numbers.activationCount && Count() == Target()) {
    PersistenceManager::Set(*_numbers.activationCount, PersistenceManager::Get(*_numbers.activationCount) + 1);
  }
  Run().shouldShowScreenFlowConsumable = false;
}

// Losing it introduces it again in the next flow.
void PowerUpRules::OnLoss() {
  // With a target above zero, a second loss event for the same level finds the count at 0 and
  // stops here.
  if (!IsCharged()) return;
  SetCount(0);
  Run().shouldShowScreenFlowConsumable = true;
}

void PowerUpRules::OnSceneUnload() {
  if (Count() > 0 && !IsOpen()) SetCount(0);
}

// ---- The flow ----

void PowerUpFlowItem::Process(Action onComplete) {
  _onComplete = std::move(onComplete);
  PowerUpRules& rules = _rules.rules();
  if (rules.ShouldShowScreenFlow()) return ScreenManager::ShowScreen(_rules.infoScreen, std::exchange(_onComplete, {}));
  if (_isAfterWin && rules.ShouldPlayProgressAnimation()) {
    PowerUpEvents& events = rules.Events();
    // Without a button in the menu nothing would ever fill, so the activation shows at once.
    const bool hasButton = events.onProgressAnimationStart.HasSubscribers();
    const bool isActivation = rules.ShouldShowActivationScreenFlow();
    // Subscribed before the start is raised, so that no answer is missed. A fill that is no
    // activation is not waited for: the code falls through to the completion.
    if (isActivation && hasButton)
      events.onProgressAnimationComplete.Subscribe(this, [this] { OnProgressAnimationComplete(); });
    events.onProgressAnimationStart.Raise();
    if (isActivation) {
      if (!hasButton) OnProgressAnimationComplete();
      return;
    }
  }
  Call(std::exchange(_onComplete, {}));
}

void PowerUpFlowItem::OnProgressAnimationComplete() {
  ScreenManager::ShowScreen(_rules.activationScreen, Bind([this] {
                              PowerUpEvents& events = _rules.rules().Events();
                              // Dropped first, or a later fill would open this screen again.
                              // `events` refers to the run's state, not to this item, so the last
                              // raise does not need the item once the flow has moved on.
                              events.onProgressAnimationComplete.UnsubscribeAll(this);
                              Call(std::exchange(_onComplete, {}));
                              events.onActivationScreenClosed.Raise();
                            }));
}

}  // namespace lark::features
