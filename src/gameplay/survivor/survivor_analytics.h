// The survivor run's analytics. In this game type the level rules send no level start or fail of their own: these
// events take their place, with the run's metrics, and every event sent during a run is tagged with its run and stage.
#pragma once

#include <string_view>

#include "framework/analytics/parameters.h"
#include "services/fail_warnings/level_failed_screen_parameters.h"

namespace lark::gameplay {

class SurvivorEventAnalyticsHelper {
 public:
  // Its member name is the "end_type".
  enum class SurvivorCompleteType { move = 0, time = 1, success = 2, quit = 3, start = 4 };

  // Start-up hook: the stage tag.
  static void Init();

  // "survivor_mode_event".
  static void SendSurvivorEvent(SurvivorCompleteType type);
  // "stage_start", "stage_success" or "stage_fail".
  static void SendSurvivorStageEvent(SurvivorCompleteType type, bool isActiveStageMinus1);
  static void SendStageSuccessEvent() { SendSurvivorStageEvent(SurvivorCompleteType::success, false); }
  // The level event, and for all but a success the stage event; the fail reason is not sent.
  static void SendStageEvent(SurvivorCompleteType type,
                             services::LevelFailReason failReason = services::LevelFailReason::Move);

  // "index,barrier hits,seconds from the road opening to the tap,seconds left".
  static std::string MetricsText();
  static std::string_view Name(SurvivorCompleteType type);
};

}  // namespace lark::gameplay
