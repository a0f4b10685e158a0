/*
 * Holds parsed data files for the typed Get in the header, which calls Find, then on a miss
 * ReadJson and Keep. Find and Keep both go through Kept, so a changed catalogue version empties
 * the store before either touches it.
 */
#include "framework/content/data_assets.h"

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "framework/content/remote_content_system.h"

namespace lark::inline framework {
namespace {

struct State {
  std::string version;
  // The type is part of the key because Get casts the untyped pointer back to it. Clearing the map
  // drops this share alone; a caller still holding a pointer keeps its value.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>, std::less<>> values;
};

// What was parsed for another content version is dropped at the first ask under the new one.
State& Kept() {
  State& state = RunState<State>();
  if (const std::string& version = RemoteContentSystem::CatalogVersion(); version != state.version) {
    state.values.clear();
    state.version = version;
  }
  return state;
}

}  // namespace

std::shared_ptr<const Json> DataAssets::GetJson(std::string_view name) {
  return Get(name, [](const Json& json) { return json; });
}

std::shared_ptr<const void> DataAssets::Find(std::string_view name, std::type_index type) {
  const State& state = Kept();
  const auto found = state.values.find(std::pair(std::string(name), type));
  return found == state.values.end() ? nullptr : found->second;
}

void DataAssets::Keep(std::string_view name, std::type_index type, std::shared_ptr<const void> value) {
  Kept().values.insert_or_assign(std::pair(std::string(name), type), std::move(value));
}

Json DataAssets::ReadJson(std::string_view name) { return Assets::ReadJson(name); }

}  // namespace lark::inline framework
