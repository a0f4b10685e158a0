// The parameters of the level's start and end events. Every value that goes to analytics is text.
#include "engine/core/formats.h"
#include "framework/persistence/persistence_manager_old.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/rules_adapter.h"

namespace lark::gameplay {
namespace {

// The equipped skin's group and index, as the skins report it.
std::string SkinText(SkinType type) {
  const EquippedSkin skin = PersistenceManagerOld::GetEquippedSkin(type);
  return fmt::format("{},{}", skin.groupIndex, skin.skinIndex);
}

// Each name here is a key that GetLevelStartParameters fills, so a rename has to happen in both
// places. The multiplier keys are absent because WithOwnKeys adds them to the list of every event.
// is_sound_enabled is filled too, but not named here.
const AnalyticsKeyList kStartKeys = {"move_limit",
                                     "time_limit",
                                     "car_count",
                                     "pedestrian_count",
                                     "element_counts",
                                     "multiplier",
                                     "extra_metrics",
                                     "equipped_environment_skin",
                                     "equipped_vehicle_skin",
                                     "equipped_trail_skin"};
// Shared by the success and the fail event, so a key added here goes into both lists. The booster
// vehicle ids, multiplier_amount and current_energy_status are filled by GetLevelEndParameters
// without being named here.
const AnalyticsKeyList kEndKeys = {"complete_type",       "move_count",    "car_count",       "pedestrian_count",
                                   "completed_car_count", "move_sequence", "element_metrics", "extra_metrics"};
const AnalyticsKeyList kMultiplierKeys = {"x2_active", "multiplier_platform_multiplier", "multiplier_platform_streak",
                                          "total_multiplier"};

// Takes the first list by value, so the keys are added to a copy that belongs to this call. The
// order is base keys, own keys, multiplier keys, and repeated names are not filtered out.
AnalyticsKeyList WithOwnKeys(AnalyticsKeyList keys, const AnalyticsKeyList& own) {
  keys.insert(keys.end(), own.begin(), own.end());
  keys.insert(keys.end(), kMultiplierKeys.begin(), kMultiplierKeys.end());
  return keys;
}

void Append(Parameters& parameters, const Parameters& more) {
  for (const auto& [key, value] : more) parameters.Add(key, value);
}

}  // namespace

void GameManager::AddMultipliers(Parameters& parameters) const {
  // The platform value already contains the x2, so it is halved to get the plain multiplier. With
  // x2 active and a platform value of 6, the event reports 3 as the platform multiplier and 6 as
  // the total; without x2 both are 6.
  const int withoutX2 = _multipliers.isX2Active ? _multipliers.platform / 2 : _multipliers.platform;
  Append(parameters, {{"x2_active", FormatBool(_multipliers.isX2Active)},
                      {"multiplier_platform_multiplier", std::to_string(withoutX2)},
                      {"multiplier_platform_streak", std::to_string(_multipliers.streak)},
                      {"total_multiplier", std::to_string(_multipliers.platform)}});
}

Parameters GameManager::GetLevelStartParameters() {
  // No time limit is read from the level: time_limit is a fixed text.
  Parameters parameters = {
      {"move_limit", std::to_string(_moveLimit)},
      {"time_limit", "0"},
      {"car_count", std::to_string(stats.carCount)},
      {"pedestrian_count", std::to_string(stats.pedestrianCount)},
      {"element_counts", stats.GetElementCountsString()},
      {"equipped_vehicle_skin", SkinText(SkinType::Vehicle)},
      {"equipped_trail_skin", SkinText(SkinType::Trail)},
      {"equipped_environment_skin", SkinText(SkinType::Environment)},
      {"is_sound_enabled", FormatBool(PersistenceManagerOld::GetSoundEnabled())},
      {"multiplier", FormatFixed(_multipliers.amount, 1)},
  };
  AddMultipliers(parameters);
  parameters.Add("extra_metrics", stats.GetExtraMetrics());
  // The class name in front is needed: without it this method would call itself without end.
  Append(parameters, GameControllerBase::GetLevelStartParameters());
  return parameters;
}

// isSuccess only chooses which outcome parameters are added at the end. complete_type comes from
// _gameEndType, so that field must be set before this call.
Parameters GameManager::GetLevelEndParameters(bool isSuccess) {
  Parameters parameters = {
      {"complete_type", _gameEndType},
      {"move_count", std::to_string(stats.movesUsed)},
      {"car_count", std::to_string(stats.carCount)},
      {"pedestrian_count", std::to_string(stats.pedestrianCount)},
      {"completed_car_count", std::to_string(stats.completedCarCount)},
      {"move_sequence", stats.GetMoveSequence()},
      {"element_metrics", stats.GetElementInteractionsString()},
      {"extra_metrics", stats.GetExtraMetrics()},
      {"helicopter_booster_vehicle_ids", stats.GetHeliBoosterVehicleIDs()},
      {"hint_booster_vehicle_ids", stats.GetHintBoosterVehicleIDs()},
      {"multiplier_amount", FormatFixed(_multipliers.amount, 1)},
      {"MultiplierPlatformStreakMultiplier", std::to_string(_multipliers.platform)},
  };
  AddMultipliers(parameters);
  // Asked when the end event is built, not at the start of the level. If nobody has filled in the
  // adapter, its default answers, so the key is added either way.
  parameters.Add("current_energy_status", RulesAdapter::Get().energyStatus());
  Append(parameters, isSuccess ? GetLevelSuccessParameters() : GetLevelFailParameters());
  return parameters;
}

AnalyticsKeyList GameManager::GetLevelStartAnalyticParameters() {
  return WithOwnKeys(GameControllerBase::GetLevelStartAnalyticParameters(), kStartKeys);
}

AnalyticsKeyList GameManager::GetLevelSuccessAnalyticParameters() {
  // Success and fail differ only in the base list that the shared end keys are added to.
  return WithOwnKeys(GameControllerBase::GetLevelSuccessAnalyticParameters(), kEndKeys);
}

AnalyticsKeyList GameManager::GetLevelFailAnalyticParameters() {
  return WithOwnKeys(GameControllerBase::GetLevelFailAnalyticParameters(), kEndKeys);
}

}  // namespace lark::gameplay
