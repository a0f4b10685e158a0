// The end of a user on this device: their replacement when the backend has blocked them, and the emergency stop after
// they have had their data erased.
#pragma once

#include "engine/core/event.h"
#include "engine/core/task.h"

namespace lark::inline framework {

class UserBlockManager {
 public:
  // Has the backend create a new user, and only then wipes the device and adopts the new identifier. After each failed
  // attempt the player is shown the failure, and their Continue starts the next.
  static Task CreateNewUser();
  static Event<>& OnUserWipeStart();
  static Event<>& OnUserWipeComplete();

  static void StopAllSdksNow();
  // Raised by StopAllSdksNow; the ad layer hides its banner.
  static Event<>& OnSdksStopped();
  // Puts up the final view and stops game time, for the rest of the run.
  static void OptOutForceQuit();
};

}  // namespace lark::inline framework
