#pragma once

namespace lark::inline framework {

// The second crash reporter, whose reports carry the player's level, configuration and wallet.
class BugsnagHelper {
 public:
  // The splash calls it once, after the forced-update check.
  static void Start();
};

}  // namespace lark::inline framework
