#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/version.h"

namespace lark::inline framework {

enum class SessionVersionStatus { NotDetermined = 0, NoChange = 1, NewInstall = 2, Updated = 3 };

// Knows this build's number (assets/data/version.txt), that of the previous run, and every build ever installed.
class VersionHelper {
 public:
  // Start-up hook: the initializer will run CheckVersion.
  static void AddToInitializables();
  // Tells the listeners, then records this build. If one of them throws, the next launch asks again.
  static void CheckVersion();
  // The previous run's build number (-1 on a first run), then this one's.
  static Event<int, int>& OnVersionCheck();

  // The build number.
  static int Version();
  // The store version, such as 1.2.3.
  static engine::Version GetGameVersion();
  // Fixed for the run by its first call.
  static SessionVersionStatus GetSessionVersionStatus();

  // In the order first seen.
  static const std::vector<int>& InstalledVersions();
  static void UpdateInstalledVersionsListIfNeeded();
  static bool IsUserInstalledTheVersion(int version);
  // The lowest build ever installed; 0 before the first is recorded.
  static int GetInstallVersion();
};

}  // namespace lark::inline framework
