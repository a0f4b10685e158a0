// Keeps a version that the backend no longer allows from starting, and reports the first start after an update.
#pragma once

namespace lark::inline framework {

class ForceUpdateManager {
 public:
  static void Init();  // start-up hook

  // When this version is below the forced one, shows the update view and answers true.
  static bool ProcessForceUpdate();
  // The view's button: opens the game's store page.
  static void UpdateGame();
};

}  // namespace lark::inline framework
