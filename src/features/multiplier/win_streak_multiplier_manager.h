// Every win in a row raises the reward multiplier, from x1 to x3 at the seventh. Quitting, retrying, refusing the
// end-game offer or killing the app in a level takes it back to x1; a loss that is continued does not.
#pragma once

namespace lark::features {

class WinStreakMultiplierManager {
 public:
  // The streak itself goes on counting past this.
  static constexpr int kMaxWinStreak = 7;

  // Start-up hook.
  static void Init();

  static bool IsEnable();
  // Out of any player's reach while the feature is off.
  static int OpenLevel();
  static bool IsOpen();
  static bool IsMultiplierActive() { return IsOpen(); }

  static int GetWinStreak();
  static float GetMultiplierAmount(int streak);
  static float GetCurrentMultiplierAmount() { return GetMultiplierAmount(GetWinStreak()); }
  static void IncreaseStreak() { SetWinStreakSR(GetWinStreak() + 1); }
  static void ResetStreak() { SetWinStreakSR(0); }
  static void SetWinStreakSR(int value);

  // Whether failing or quitting would cost a streak.
  static bool IsWarningExist() { return IsEnable() && GetWinStreak() > 0; }
  // Puts a player who is past the open level into the win-streak segment.
  static void MigrateSegment();
};

}  // namespace lark::features
