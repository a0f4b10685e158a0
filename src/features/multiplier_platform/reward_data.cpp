#include "features/multiplier_platform/reward_data.h"

#include "engine/core/app_run.h"
#include "engine/core/outside_json.h"
#include "framework/config/config_keys.h"
#include "framework/logging/log.h"

namespace lark::features {
namespace {

using Stages = std::vector<MultiplierPlatformRewardData>;

struct State {
  Stages stages;
};

Stages Parse(std::string_view text) {
  const Json records = ParseOutsideJson(text);
  Stages stages;
  for (const Json& record : records.get_ref<const Json::array_t&>()) {
    stages.push_back({record.value("stage", 0), record.value("multiplier", 0), record.value("move", 0)});
  }
  return stages;
}

}  // namespace

const Stages& MultiplierPlatformConfigHelper::RewardData() {
  Stages& stages = RunState<State>().stages;
  if (stages.empty()) stages = Parse(ConfigSystem::GetString(ConfigKeys::MultiplierPlatform_RewardData));
  return stages;
}

bool MultiplierPlatformRewardDataValidation::TryValidate(std::string_view text) {
  try {
    return !Parse(text).empty();
  } catch (const std::exception& error) {
    Log::Error("Multiplier Platform Reward Data Config Invalid! {}", error.what());
    return false;
  }
}

}  // namespace lark::features
