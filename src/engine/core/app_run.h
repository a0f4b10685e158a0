// One launch of the app, as a value. A module with static functions keeps its state in a private struct and reaches it
// with RunState<State>(); the struct is made on first use and goes with the run, so a second launch in the same process
// starts clean. One run exists at a time, and it belongs to the main thread.
//
// Destroying the run is what killing the process would be: no hook or callback runs, only destructors. Routines go
// first, then the scene, then the states, newest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lark::inline engine {

class AppRun {
 public:
  explicit AppRun(std::uint64_t seed = 1);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  static bool Exists();
  // True once the destructor has begun: a destructor that would call into the game must not.
  static bool IsEnding();
  static std::uint64_t Seed();

 private:
  template <class State>
  friend State& RunState();

  static std::size_t NewSlot();
  // Inline, since every module reaches its state through it many times a frame.
  static void* Find(std::size_t slot) {
    if (!_current) FailNoRun();
    const auto& states = _current->_states;
    return slot < states.size() ? states[slot].get() : nullptr;
  }
  static void* Keep(std::size_t slot, std::shared_ptr<void> state);
  [[noreturn]] static void FailNoRun();

  static inline AppRun* _current = nullptr;
  // Tells runs apart, and is 0 while none runs and while one ends, so that a module may remember where its state is
  // for as long as its run stands.
  static inline std::uint64_t _serial = 0;
  std::uint64_t _seed;
  bool _ending = false;
  std::vector<std::shared_ptr<void>> _states;
  std::vector<std::size_t> _creationOrder;
};

template <class State>
State& RunState() {
  static std::uint64_t seenIn = ~std::uint64_t{0};  // the run in which `seen` was found; no run has this serial
  static State* seen = nullptr;
  if (seenIn == AppRun::_serial) return *seen;
  static const std::size_t slot = AppRun::NewSlot();
  void* state = AppRun::Find(slot);
  if (!state) state = AppRun::Keep(slot, std::shared_ptr<void>(new State()));
  if (AppRun::_serial != 0) seenIn = AppRun::_serial, seen = static_cast<State*>(state);
  return *static_cast<State*>(state);
}

}  // namespace lark::inline engine
