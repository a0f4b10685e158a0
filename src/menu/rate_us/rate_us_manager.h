// Asks the player for a rating every thirty levels from the seventh on, until a request for the store's review prompt
// has once gone through. Four stars or more lead to the store's prompt; fewer only thank the player.
//
// The rules and the prompt are here; the flow step and the star screen are in rate_us_screen.h.
#pragma once

#include "engine/core/event.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::menu {

namespace RateUsPersistedTypes {
// Turns true once a review flow was granted, and never back.
inline const PersistedItem<bool> IsRated{"IsRated", false};
}  // namespace RateUsPersistedTypes

class RateUsManager {
 public:
  static constexpr int kStartLevel = 6;
  static constexpr int kFrequency = 30;

  // Whether the levels from `startLevel` + 1 on, every `frequency`, include `level`. A frequency of 0 asks only at the
  // first, and -1 at every level.
  static bool IsDue(int level, int startLevel = kStartLevel, int frequency = kFrequency);
  // At the level the menu flow runs for, unless already rated.
  static bool ShouldShowRateUs();
  // Runs the store's prompt in its two steps; `onComplete` follows whether or not either failed, which is logged.
  static void RequestStoreReview(Action onComplete);
};

}  // namespace lark::menu
