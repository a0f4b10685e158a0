#pragma once

namespace lark::features {

// Tells a player who is about to lose or quit a level that the multiplier goes with it.
class MultiplierPlatformFailWarningHelper {
 public:
  // Start-up hook.
  static void Init();
  static bool IsWarningExist();
};

}  // namespace lark::features
