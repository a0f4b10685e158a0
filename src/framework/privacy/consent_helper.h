// The splash's consent step. Depending on the player's country it is the consent SDK's banner or the game's own screen,
// which is shown once per install. It also keeps the player's do-not-sell choice and hands it to the ad networks.
#pragma once

#include "engine/core/task.h"

namespace lark::inline framework {

class ConsentHelper {
 public:
  // Ends when the player has answered, or at once when there is nothing to ask; then the analytics events held until
  // consent go out.
  static Task ProcessConsent(bool shouldShowUserCentrics, bool showDoNotSell, bool isBlockedUser);
  static void SetApplovinDoNotSell(bool value);
};

}  // namespace lark::inline framework
