/*
 * Keeps the debug options of the current app run in one map, from category name to category, which
 * start-up code fills through chained calls and which is read back whole or by looking up one
 * option.
 */
#include "framework/debug/debug_options.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/error.h"

namespace lark::inline framework {
namespace {

struct State {
  std::map<std::string, DebugCategory> categories;
};

}  // namespace

DebugCategory& DebugCategory::Action(std::string name, std::function<void()> run) {
  return Add({.name = std::move(name), .run = std::move(run)});
}

DebugCategory& DebugCategory::Add(DebugOption option) {
  _options.push_back(std::move(option));
  return *this;
}

// The first mention of a name creates its empty category, so modules can add to the same one in
// whatever order they start. A std::map never moves its elements, so the returned reference
// survives later additions.
DebugCategory& DebugOptions::Category(const std::string& name) { return RunState<State>().categories[name]; }

const std::map<std::string, DebugCategory>& DebugOptions::Categories() { return RunState<State>().categories; }

const DebugOption& DebugOptions::Find(const std::string& category, const std::string& name) {
  const auto found = Categories().find(category);
  Require(found != Categories().end(), "No debug category {}", category);
  const auto& options = found->second.Options();
  const auto option = std::ranges::find(options, name, &DebugOption::name);
  Require(option != options.end(), "No debug option {} in {}", name, category);
  return *option;
}

}  // namespace lark::inline framework
