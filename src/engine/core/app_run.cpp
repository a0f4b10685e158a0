/*
 * Stores each module's state in a slot that RunState asks for once per type, and notes the order
 * of creation for the destructor to undo.
 */
#include "engine/core/app_run.h"

#include "engine/core/error.h"
#include "engine/core/task.h"
#include "engine/scene/scene.h"

namespace lark::inline engine {
AppRun::AppRun(std::uint64_t seed) : _seed(seed) {
  Require(!_current, "An app run already exists");
  // Counts across runs, so no serial comes twice and none is 0.
  static std::uint64_t runs = 0;
  _current = this;
  _serial = ++runs;
}

AppRun::~AppRun() {
  _serial = 0;  // states go one by one from here on, so none is remembered
  _ending = true;
  Routines::DropAll();
  Scene::DropAll();
  // Each state leaves its slot before it dies. One that is created meanwhile lands at the back and
  // goes next.
  while (!_creationOrder.empty()) {
    const std::size_t slot = _creationOrder.back();
    _creationOrder.pop_back();
    const std::shared_ptr<void> leaving = std::move(_states[slot]);
  }
  _current = nullptr;
}

bool AppRun::Exists() { return _current != nullptr; }
bool AppRun::IsEnding() { return !_current || _current->_ending; }
std::uint64_t AppRun::Seed() {
  if (!_current) FailNoRun();
  return _current->_seed;
}

std::size_t AppRun::NewSlot() {
  static std::size_t count = 0;
  return count++;
}

void AppRun::FailNoRun() { throw Error("There is no app run"); }

void* AppRun::Keep(std::size_t slot, std::shared_ptr<void> state) {
  if (!_current) FailNoRun();
  AppRun& run = *_current;
  // Slots outlast a run, so a later one may fill them in another order and leave null gaps.
  if (slot >= run._states.size()) run._states.resize(slot + 1);
  run._states[slot] = std::move(state);
  run._creationOrder.push_back(slot);
  return run._states[slot].get();
}

}  // namespace lark::inline engine
