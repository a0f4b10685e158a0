/*
 * Holds one fixed look per stage and hands out references to them, so a caller may keep the
 * reference for as long as the program runs.
 */
#include "features/win_streak_event/screens/balloon_looks.h"

namespace lark::features {

const BalloonStageLook& BalloonLookOf(EventStage stage) {
  static const BalloonStageLook kDay{"Win Streak Balloons", kit::Tone::Purple,        "win_streak/sky_day",
                                     "win_streak/sun",      "win_streak/balloon_day", kWhite};
  static const BalloonStageLook kNight{"Night Balloons",  kit::Tone::Purple,          "win_streak/sky_night",
                                       "win_streak/moon", "win_streak/balloon_night", Rgb(0xb8b2e8),
                                       "win_streak/stars"};
  // Any stage other than Night gets the day look.
  return stage == EventStage::Night ? kNight : kDay;
}

}  // namespace lark::features
