#pragma once

#include "engine/core/event.h"
#include "framework/levels/level_type.h"

namespace lark::inline framework {

// Notices that the previous run ended in the middle of a level, so that closing the app does not save a streak. A level
// lasts from its start until it is won or quit, or its end-game offer is refused.
class InGameAppKillChecker {
 public:
  // Start-up hook.
  static void Init();
  // Raised from the initializer, once, with the game type of the level that was cut short.
  static Event<GameType>& OnGameOpenAfterInGameKill();
};

}  // namespace lark::inline framework
