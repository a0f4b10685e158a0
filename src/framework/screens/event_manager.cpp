/*
 * Keeps named listeners in tables, first by number of arguments and then by name, and raises the
 * one event that matches both. The tables belong to the app run, but their listeners last only
 * until the next scene unload, so a listener must be added again in each scene. Init has to run
 * for that clean-up to happen.
 */
#include "framework/screens/event_manager.h"

#include <map>

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "framework/logging/log.h"

namespace lark::inline framework {
namespace {

using Table = std::map<std::string, Event<const EventManager::Arguments&>>;

struct State {
  std::map<std::size_t, Table> tables;  // by the number of arguments
};

void HandleSceneUnloaded(const std::string& scene) {
  // The emptied tables stay, so a later trigger with a known count finds no event and passes
  // without a warning.
  for (auto& [count, table] : RunState<State>().tables) table.clear();
  if (scene != "Initial") Tweens::KillAll();
}

}  // namespace

void EventManager::Init() { Scene::OnUnloaded().Subscribe(&HandleSceneUnloaded); }

void EventManager::AddListener(const std::string& eventName, std::size_t argumentCount, Owner owner,
                               std::function<void(const Arguments&)> listener) {
  RunState<State>().tables[argumentCount][eventName].Subscribe(std::move(owner), std::move(listener));
}

void EventManager::RemoveListener(const std::string& eventName, std::size_t argumentCount, const Owner& owner) {
  auto& tables = RunState<State>().tables;
  // The check keeps a removal from adding a table for a count that nobody listens to.
  if (tables.contains(argumentCount)) tables[argumentCount][eventName].UnsubscribeAll(owner);
}

void EventManager::TriggerEvent(const std::string& eventName, const Arguments& arguments) {
  const auto& tables = RunState<State>().tables;
  const auto table = tables.find(arguments.size());
  // Warns only when the whole count is unknown; an unknown name in a known table is silent.
  if (table == tables.end()) {
    Log::Warn("[EventManager] TriggerEvent:: Event couldn't be triggered because there are no listeners");
  } else if (const auto event = table->second.find(eventName); event != table->second.end()) {
    event->second.Raise(arguments);
  }
}

}  // namespace lark::inline framework
