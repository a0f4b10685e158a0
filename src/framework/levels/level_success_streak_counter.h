#pragma once

namespace lark::inline framework {

// Counts wins in a row. Giving a level up, by refusing the continue, quitting or killing the app, starts it again.
class LevelSuccessStreakCounter {
 public:
  // Start-up hook.
  static void Init();
  static int GetStreak();
};

}  // namespace lark::inline framework
