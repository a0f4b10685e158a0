/*
 * Decides when the menu flow brings up the race's screens, and in what order. One item covers the
 * open level and a race that is over, the other the regular levels after it; both look ahead
 * through FirstShowingLevel(). Process() either hands onComplete on to a screen or calls it at
 * once, so the flow can go on in both cases.
 */
#include "features/level_race/level_race_flow_items.h"

#include "features/level_race/level_race_helper.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {
namespace {

constexpr int kFirstSegmentationLevel = 17;
constexpr int kLevelsPerSegmentation = 6;

int Level() { return LevelHelper::GetLevelIndex(); }

bool IsInRace() { return LevelRaceHelper::GetState() == LevelRaceState::InRace; }

// The first level after this one, up to `maxLevel`, at which the race shows itself.
std::optional<int> FirstShowingLevel(int maxLevel) {
  const int openLevel = LevelRaceHelper::OpenLevel();
  for (int level = Level() + 1; level <= maxLevel; ++level) {
    // Regular levels below the open level do not count: from level 16 with the race opening at 20,
    // level 17 is passed over and 20 is the answer. From 20 it is 23.
    if (level < openLevel) continue;
    if (level == openLevel || LevelRaceFlowItemWithSegmentation::IsSegmentationLevel(level)) return level;
  }
  return std::nullopt;
}

void ShowIntro(Action onComplete) {
  ScreenManager::ShowScreen(ScreenType::LevelRaceIntroScreen, std::move(onComplete));
}

// The invitation at the open level is for a player in no race: joining would replace a race, and its unclaimed prize.
bool IsInvitedAtOpenLevel(bool isAfterWin) {
  return isAfterWin && Level() == LevelRaceHelper::OpenLevel() && !IsInRace();
}

}  // namespace

bool LevelRaceFlowItem::ShouldProcess(bool isAfterWin) {
  if (!ConfigSystem::GetBool(ConfigKeys::LevelRaceEnabled)) return false;
  // The state is asked first because IsEnded() is also true for a reset record. A race that is
  // over is shown with or without a win before it.
  const bool isOver = IsInRace() && LevelRaceHelper::IsEnded();
  return isOver || IsInvitedAtOpenLevel(isAfterWin);
}

void LevelRaceFlowItem::Process(Action onComplete) {
  if (IsReadyToProcess(false)) {
    if (IsInvitedAtOpenLevel(_afterWin)) return ShowIntro(std::move(onComplete));
    if (IsInRace() && LevelRaceHelper::IsEnded()) {
      // Closing the standings leads to the invitation, and onComplete waits until that one is done
      // too.
      return ScreenManager::ShowScreen(ScreenType::LevelRaceLeaderboardEndScreen,
                                       [onComplete = std::move(onComplete)] { ShowIntro(onComplete); });
    }
  }
  Call(onComplete);
}

std::optional<int> LevelRaceFlowItem::InFTUETillLevel(int maxLevel) { return FirstShowingLevel(maxLevel); }

bool LevelRaceFlowItemWithSegmentation::IsSegmentationLevel(int level) {
  // 23 - 17 = 6 leaves no remainder. Levels below 17 work as well, since 11 - 17 = -6 also leaves
  // 0.
  return (level - kFirstSegmentationLevel) % kLevelsPerSegmentation == 0;
}

bool LevelRaceFlowItemWithSegmentation::ShouldProcess(bool) {
  // The open level itself is left out, as LevelRaceFlowItem invites there.
  return ConfigSystem::GetBool(ConfigKeys::LevelRaceEnabled) && _afterWin && LevelRaceHelper::OpenLevel() < Level() &&
         !IsInRace() && IsSegmentationLevel(Level());
}

void LevelRaceFlowItemWithSegmentation::Process(Action onComplete) {
  // The conditions are read afresh when the item's turn comes. With the auto pop-up switch off no
  // screen is shown and the flow moves on.
  const bool isDue = ConfigSystem::GetBool(ConfigKeys::LevelRaceEnabled) && IsReadyToProcess(false) && _afterWin &&
                     ConfigSystem::GetBool(ConfigKeys::X2AndLevelRaceAutoPopUpEnabled) && !IsInRace() &&
                     IsSegmentationLevel(Level());
  if (isDue) return ShowIntro(std::move(onComplete));
  Call(onComplete);
}

std::optional<int> LevelRaceFlowItemWithSegmentation::InFTUETillLevel(int maxLevel) {
  return FirstShowingLevel(maxLevel);
}

}  // namespace lark::features
