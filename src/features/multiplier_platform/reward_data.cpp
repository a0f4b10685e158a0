/*
 * Supplies the ladder's stages from the configured text, falling back to the packed configuration
 * when that text fails validation. The parsed list is kept in the run's state and handed out by
 * reference.
 */
#include "features/multiplier_platform/reward_data.h"

#include "engine/core/app_run.h"
#include "engine/core/outside_json.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_value_manager.h"
#include "framework/logging/log.h"

namespace lark::features {
namespace {

using Stages = std::vector<MultiplierPlatformRewardData>;

struct State {
  Stages stages;
};

// Keeps the order of the text. A missing field reads as 0, so {"stage":3,"multiplier":5} gives {3,
// 5, 0}; a text that is no array throws.
Stages Parse(std::string_view text) {
  const Json records = ParseOutsideJson(text);
  Stages stages;
  for (const Json& record : records.get_ref<const Json::array_t&>()) {
    stages.push_back({record.value("stage", 0), record.value("multiplier", 0), record.value("move", 0)});
  }
  return stages;
}

// Every level start asks for the stages, so a served list that cannot be read must not end in an error.
Stages ReadConfiguredStages() {
  const std::string& text = ConfigSystem::GetString(ConfigKeys::MultiplierPlatform_RewardData);
  // An exact "[]" is taken as a deliberately empty ladder, though TryValidate would refuse it.
  if (text == "[]" || MultiplierPlatformRewardDataValidation::TryValidate(text)) return Parse(text);
  const std::vector<ConfigParameter> packed = ConfigValueManager::GetBuildInConfig();
  const auto fallback =
      std::ranges::find(packed, ConfigKeys::MultiplierPlatform_RewardData.name, &ConfigParameter::key);
  return fallback == packed.end() ? Stages() : Parse(fallback->value);
}

}  // namespace

const Stages& MultiplierPlatformConfigHelper::RewardData() {
  Stages& stages = RunState<State>().stages;
  // An empty result is not remembered, so the next call reads the configuration again.
  if (stages.empty()) stages = ReadConfiguredStages();
  return stages;
}

bool MultiplierPlatformRewardDataValidation::TryValidate(std::string_view text) {
  try {
    // An empty list returns false without a log line; only exceptions are logged.
    return !Parse(text).empty();
  } catch (const std::exception& error) {
    Log::Error("Multiplier Platform Reward Data Config Invalid! {}", error.what());
    return false;
  }
}

}  // namespace lark::features
