/*
 * Decides whether a feature is on from its switch, open level and dates, and calls the feature
 * back when it must end or reset.
 */
#include "features/hub/feature_state_manager.h"

#include "features/hub/base_kivo_feature.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

constexpr const char* kIsEnabled = "_IsEnabled";
constexpr const char* kOpenLevel = "_OpenLevel";
constexpr const char* kStartTime = "_StartTime";
constexpr const char* kEndTime = "_EndTime";
constexpr int kNoEnd = -1;

}  // namespace

KivoFeatureState KivoFeatureStateManager::ProcessFeatureState() {
  if (ConfigSystem::GetBool({Key(kIsEnabled)}) && LevelHelper::GetLevelIndex() >= GetOpenLevel()) {
    _state = KivoFeatureState::Enabled;
    // The state is still Enabled while EndFeature runs, so the feature can tell that it was on;
    // Disabled follows.
    if (!IsWithinDates()) {
      _feature.EndFeature();
      _state = KivoFeatureState::Disabled;
    }
  } else if (_feature.IsUserInFeature()) {
    // Set before ResetData. Once the reset makes IsUserInFeature false, the next refresh yields
    // Disabled.
    _state = KivoFeatureState::ForceEnded;
    _feature.ResetData();
  } else {
    _state = KivoFeatureState::Disabled;
  }
  return _state;
}

int KivoFeatureStateManager::GetOpenLevel() const {
  return ConfigSystem::GetInt({Key(kOpenLevel), ConfigKeys::kLevels});
}

std::string KivoFeatureStateManager::Key(const char* suffix) const {
  // For example "FortuneWheel" + "_OpenLevel"; renaming an enum value therefore changes its keys.
  return EnumName(_feature.GetFeatureType()) + suffix;
}

bool KivoFeatureStateManager::IsWithinDates() const {
  const int now = DateTimeUtils::GetSecondsSinceEpochUTC();
  const int end = ConfigSystem::GetInt({Key(kEndTime), ConfigKeys::kEndTimes});
  // Both ends count: with 100 and 200, second 200 is inside and 201 outside. An end of -1 never
  // passes.
  return ConfigSystem::GetInt({Key(kStartTime), ConfigKeys::kStartTimes}) <= now && (end == kNoEnd || now <= end);
}

std::vector<EventConfigData> FeatureCreateHelper::GetDefaultConfigAdditions(const std::string& eventName) {
  return {{eventName + kIsEnabled, ConfigType::Bool, "false"},
          {eventName + kOpenLevel, ConfigType::Int, "1"},
          {eventName + kStartTime, ConfigType::Int, "0"},
          {eventName + kEndTime, ConfigType::Int, std::to_string(kNoEnd)}};
}

}  // namespace lark::features
