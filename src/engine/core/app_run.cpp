#include "engine/core/app_run.h"

#include "engine/core/error.h"
#include "engine/core/task.h"
#include "engine/scene/scene.h"

namespace lark::inline engine {
namespace {

AppRun* currentRun = nullptr;

AppRun& Current() {
  if (!currentRun) throw Error("There is no app run");
  return *currentRun;
}

}  // namespace

AppRun::AppRun(std::uint64_t seed) : _seed(seed) {
  Require(!currentRun, "An app run already exists");
  currentRun = this;
}

AppRun::~AppRun() {
  _ending = true;
  Routines::DropAll();
  Scene::DropAll();
  while (!_creationOrder.empty()) {
    const std::size_t slot = _creationOrder.back();
    _creationOrder.pop_back();
    const std::shared_ptr<void> leaving = std::move(_states[slot]);
  }
  currentRun = nullptr;
}

bool AppRun::Exists() { return currentRun != nullptr; }
bool AppRun::IsEnding() { return !currentRun || currentRun->_ending; }
std::uint64_t AppRun::Seed() { return Current()._seed; }

std::size_t AppRun::NewSlot() {
  static std::size_t count = 0;
  return count++;
}

void* AppRun::Find(std::size_t slot) {
  const auto& states = Current()._states;
  return slot < states.size() ? states[slot].get() : nullptr;
}

void* AppRun::Keep(std::size_t slot, std::shared_ptr<void> state) {
  AppRun& run = Current();
  if (slot >= run._states.size()) run._states.resize(slot + 1);
  run._states[slot] = std::move(state);
  run._creationOrder.push_back(slot);
  return run._states[slot].get();
}

}  // namespace lark::inline engine
