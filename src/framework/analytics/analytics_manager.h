#pragma once

#include "engine/core/event.h"
#include "framework/analytics/analytics_ftue_type.h"
#include "framework/analytics/parameters.h"

namespace lark::inline framework {

// The entry of every analytics event. An event has two sets of values: the parameters go to the analytics SDK, the
// custom parameters to our own backend.
class AnalyticsManager {
 public:
  // Adds "user_id", copies the parameters into the custom set (whose own values win), runs the gatherers and hands the
  // event to Analytics. A gatherer's exception is reported and costs this event alone.
  static void SendEvent(std::string_view eventName, Parameters parameters = {}, Parameters customParameters = {});

  // Nothing leaves the device before the player has answered the consent step. From HoldUntilConsent (a start-up hook
  // that comes before anything that grants) events are gathered as they happen and kept; ReleaseAfterConsent sends
  // them in their order, and every later event at once. What is held is stored with the preferences, in the frame that
  // held it, so a run that ends before the answer passes it on to the next: a grant is never kept without its event.
  // Called while holding, HoldUntilConsent stores it again, as a wipe of the preferences requires.
  static void HoldUntilConsent();
  static void ReleaseAfterConsent();
  // The one report that the consent step depends on, the player's country, which goes out at once.
  static void SendBeforeConsent(std::string_view eventName, Parameters parameters);

  // A step of the first-time experience; see analytics_ftue.h.
  static void SendFTUEEvent(AnalyticsFTUEType type);

  // For values that belong on every event. They run after the copy: to reach both destinations, add to both.
  static Event<const std::string& /*eventName*/, Parameters&>& GatherAnyEventParameters();
  static Event<Parameters&>& GatherAnyEventCustomParameters();
};

// The event names that several modules share.
struct AnalyticsEventTypes {
  static constexpr const char* Install = "install";
  static constexpr const char* SessionStart = "session_start";
  static constexpr const char* Purchase = "purchase";
  static constexpr const char* AdStarted = "ad_start";
  static constexpr const char* AdCompleted = "ad_complete";
  static constexpr const char* LevelStarted = "level_start";
  static constexpr const char* LevelSucceeded = "level_success";
  static constexpr const char* Retention = "retention";
  static constexpr const char* LevelFailed = "level_fail";
  static constexpr const char* Attribution = "attribution";
  static constexpr const char* FTUE_Step = "ftue_step";
  static constexpr const char* LevelStageStart = "level_stage_start";
  static constexpr const char* LevelStageSuccess = "level_stage_success";
  static constexpr const char* LevelStageFail = "level_stage_fail";
  static constexpr const char* LevelQuit = "level_quit";
  static constexpr const char* EgoUse = "ego_use";
  static constexpr const char* StoreReview = "store_review";
};

}  // namespace lark::inline framework
