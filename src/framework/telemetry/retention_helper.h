// Remembers when the game was installed, and reports a player's return on days 1 to 7, 14 and 30 ("rt1" to "rt30").
#pragma once

namespace lark::inline framework {

class RetentionHelper {
 public:
  // Start-up hook: the initializer item, which records the install on a first run and starts reporting.
  static void AddToInitializer();

  // UTC midnights since the install, and whole 24-hour periods since it. Both are 0 until it is recorded.
  static int GetCohortDay();
  static int GetRelativeCohortDay();
  // Unix seconds; -1 until the install is recorded.
  static int GetInstallSeconds();
};

class LaunchTimeTracker {
 public:
  // Launch time is not measured.
  static double GetTimeSinceLaunch() { return -1; }
};

}  // namespace lark::inline framework
