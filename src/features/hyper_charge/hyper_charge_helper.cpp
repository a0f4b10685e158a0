/*
 * Ties the hyper-charge to the rules that the power-ups share: one PowerUpRules object holds the
 * count, the open level and the events, and nearly every question asked here is passed on to it.
 * What is left is the start of a level. A LevelStart handler registered by Initialize holds the
 * board, opens the strike screen and lets the board go when the strike is over.
 */
#include "features/hyper_charge/hyper_charge_helper.h"

#include "features/hyper_charge/hyper_charge_strike.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_base.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {
namespace {

using Helper = HyperChargeHelper;

// Handed to the rules as activationCount and read back by TotalActivationCount.
const PersistedItem<int> kTotalActivationCount{"HyperChargeTotalActivationCount", 0};

void AddDebugOptions() {
  DebugOptions::Category("HyperCharge")
      .Value("HyperChargeWinCount", &Helper::CumulativeWinCount, &Helper::SetHyperChargeWinCount)
      .Value("IsHyperChargeActive", &Helper::IsHyperChargeActive);
}

}  // namespace

// Built on the first call and shared from then on, so the menu, the flow step and the level work
// with the same count and events. The target is the constant twelve, not a configured number.
PowerUpRules& Helper::Rules() {
  static PowerUpRules rules({.winCount = {"HyperChargeWinCount", 0},
                             .isEnabled = ConfigKeys::HyperchargeEnabled,
                             .openLevel = ConfigKeys::HyperchargeOpenLevel,
                             .target = [] { return kMaxWinCount; },
                             // The game is still being taught up to here.
                             .lastClosedLevel = 4,
                             .emptiesWhileClosed = true,
                             .activationCount = kTotalActivationCount,
                             .warningType = kWarningType,
                             .warningName = "Hypercharge",
                             .failWarningPriority = 300'000,
                             .quitWarningPriority = 1});
  return rules;
}

void Helper::Initialize() {
  Rules().Initialize();
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart,
                               {.gather = [](Parameters&) { EnableHyperChargeIfNeeded(); }});
  AddDebugOptions();
}

bool Helper::IsEnable() { return Rules().IsEnabled(); }
int Helper::OpenLevel() { return Rules().OpenLevel(); }

int Helper::CumulativeWinCount() { return Rules().Count(); }
// Capped for display: a stored count of 15 gives 12, so the bar never shows more than its maximum.
int Helper::WinCount() { return std::min(CumulativeWinCount(), kMaxWinCount); }
bool Helper::IsOpen() { return Rules().IsOpen(); }
bool Helper::IsHyperChargeActive() { return Rules().IsActive(); }
void Helper::SetHyperChargeWinCount(int count) { Rules().SetCount(count); }
int Helper::TotalActivationCount() { return PersistenceManager::Get(kTotalActivationCount); }

bool Helper::IsWarningExist() { return Rules().IsActive(); }
bool Helper::ShouldShowScreenFlow() { return Rules().ShouldShowScreenFlow(); }
bool Helper::ShouldPlayProgressAnimation() { return Rules().ShouldPlayProgressAnimation(); }
bool Helper::ShouldShowActivationScreenFlow() { return Rules().ShouldShowActivationScreenFlow(); }

void Helper::EnableHyperChargeIfNeeded() {
  GameControllerBase* level = GameControllerBase::Instance();
  if (!IsHyperChargeActive() || !level) return;
  // The hold comes before the screen is asked for, so a release, from the finished strike or from
  // the check at the end, follows it and leaves the board free.
  level->HoldBoardInput(true);
  HyperChargeInGameScreenParameters strike;
  // A level without a dummy target is struck at the origin, so there is one bolt either way.
  const Ref<Node>& target = level->hyperChargeDummyTarget;
  strike.targetPositionItems.push_back({.targetPosition = target ? target->Position() : Vec3(0)});
  // Runs when the strike ends, which may be after the level has gone, so the captured reference is
  // tested again.
  const Action release = [level = Ref(level)] {
    if (level) level->HoldBoardInput(false);
  };
  strike.onComplete = release;
  ScreenManager::ShowScreen(ScreenType::HyperChargeInGameScreen, strike);
  // A strike that could not open would hold the board for good.
  if (!ScreenManager::IsOpen(ScreenType::HyperChargeInGameScreen)) release();
}

PowerUpEvents& Helper::Events() { return Rules().Events(); }

HyperChargeFlowItem::HyperChargeFlowItem(bool afterWin)
    : PowerUpFlowItem(afterWin, {.rules = &Helper::Rules,
                                 .infoScreen = ScreenType::HyperChargeScreen,
                                 .activationScreen = ScreenType::HyperChargeActivationScreen}) {}

}  // namespace lark::features
