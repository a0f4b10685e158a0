#include "framework/analytics/analytics_manager.h"

#include "engine/core/app_run.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_ftue.h"
#include "framework/backend/kivo_id_helper.h"

namespace lark::inline framework {
namespace {

struct State {
  Event<const std::string&, Parameters&> gatherParameters;
  Event<Parameters&> gatherCustomParameters;
};

}  // namespace

void AnalyticsManager::SendEvent(std::string_view eventName, Parameters parameters, Parameters customParameters) {
  const std::string name(eventName);
  parameters.TryAdd("user_id", KivoIdHelper::GetID());
  for (const auto& [key, value] : parameters) customParameters.TryAdd(key, value);
  GatherAnyEventParameters().Raise(name, parameters);
  GatherAnyEventCustomParameters().Raise(customParameters);
  Analytics::SendEvent(name, parameters, customParameters);
}

void AnalyticsManager::SendFTUEEvent(AnalyticsFTUEType type) {
  const AnalyticsFTUEItem item = AnalyticsFTUEHelper::Get(type);
  Analytics::SendFTUEEvent(item.name, item.index);
}

Event<const std::string&, Parameters&>& AnalyticsManager::GatherAnyEventParameters() {
  return RunState<State>().gatherParameters;
}

Event<Parameters&>& AnalyticsManager::GatherAnyEventCustomParameters() {
  return RunState<State>().gatherCustomParameters;
}

}  // namespace lark::inline framework
