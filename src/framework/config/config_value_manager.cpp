/*
 * Keeps the run's configuration as a flat list of key and value texts in RunState. Initialize
 * picks between the served list and a fallback, passes the choice to SetParameters, which checks
 * it before storing it, and raises the flag that GetValue asks for first. Lookups scan the list,
 * while the two dumps read it without looking at the flag, so before installation they show an
 * empty set.
 */
#include "framework/config/config_value_manager.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "framework/config/remote_config_manager.h"
#include "framework/content/data_assets.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {
namespace {

const PersistedItem<std::string> kConfigCache{"ConfigCache", ""};

struct State {
  std::vector<ConfigParameter> configs;
  bool isInitialized = false;
};

// The views in the set point into the caller's strings, so the list must stay unchanged while this
// runs. insert reports false for a key already seen: A, B, A throws at the third entry.
void RequireDistinctKeys(const std::vector<ConfigParameter>& parameters) {
  std::set<std::string_view> seen;
  for (const auto& [key, value] : parameters) {
    if (!seen.insert(key).second) throw std::runtime_error(fmt::format("the key {} is listed twice", key));
  }
}

std::vector<ConfigParameter> ParseSet(const Json& list) {
  std::vector<ConfigParameter> parameters;
  // get_ref throws when the JSON is not an array, and get throws when a value is not a text: "5"
  // is accepted and a bare 5 is not. GetPersistence relies on such throws to turn from a bad
  // stored set to the packed one.
  for (const Json& pair : list.get_ref<const Json::array_t&>()) {
    parameters.push_back({pair.at("key").get<std::string>(), pair.at("value").get<std::string>()});
  }
  RequireDistinctKeys(parameters);
  return parameters;
}

}  // namespace

void ConfigValueManager::Initialize(const std::optional<std::vector<ConfigParameter>>& parameters) {
  try {
    // A list that was served but is empty throws here and is logged before the fallback goes in;
    // no list at all takes the fallback without an error.
    Require(!parameters || !parameters->empty(), "the served list is empty");
    SetParameters(parameters ? *parameters : GetPersistence());
  } catch (const std::exception& error) {
    Log::Error("[Config System] Using the fallback configuration: {}", error.what());
    SetParameters(GetPersistence());
  }
  // Raised last, so if the fallback fails as well the exception leaves with the flag as it was,
  // and on a first call GetValue goes on refusing.
  RunState<State>().isInitialized = true;
}

bool ConfigValueManager::IsInitialized() { return RunState<State>().isInitialized; }

void ConfigValueManager::SetParameters(const std::vector<ConfigParameter>& parameters) {
  RequireDistinctKeys(parameters);
  RunState<State>().configs = parameters;
}

std::string ConfigValueManager::GetValue(std::string_view key) {
  const State& state = RunState<State>();
  if (!state.isInitialized) throw std::logic_error("Config system is not initalizde yet!");
  const auto found = std::ranges::find(state.configs, key, &ConfigParameter::key);
  if (found == state.configs.end()) throw std::out_of_range(fmt::format("[Config System] {} couldn't be found!", key));
  return found->value;
}

std::vector<ConfigParameter> ConfigValueManager::GetPersistence() {
  if (const std::string cached = PersistenceManager::Get(kConfigCache); !cached.empty()) {
    try {
      return ParseSet(Json::parse(cached));
    } catch (const std::exception& error) {
      Log::Error("[Config System] Ignoring the stored configuration: {}", error.what());
    }
  }
  return GetBuildInConfig();
}

std::vector<ConfigParameter> ConfigValueManager::GetBuildInConfig() {
  return *DataAssets::Get("data/Configs.json", ParseSet);
}

std::string ConfigValueManager::GetValuesJson() {
  Json values = Json::object();
  for (const auto& [key, value] : RunState<State>().configs) values[key] = value;
  return values.dump();
}

std::string ConfigValueManager::GetDebugConfigs() {
  std::string text = RemoteConfigManager::GetDebug() + "\n===Config Value===\n\n";
  for (const auto& [key, value] : RunState<State>().configs) text += fmt::format("{} : {}\n", key, value);
  return text;
}

void ConfigValueManager::DebugConfigs() { Log::Info("{}", GetDebugConfigs()); }

}  // namespace lark::inline framework
