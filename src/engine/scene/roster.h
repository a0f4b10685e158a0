// The live members of one kind of component, for a system that visits them all each frame. A component joins in
// OnEnable and leaves in OnDisable; members keep the order in which they joined.
#pragma once

#include <vector>

#include "engine/core/app_run.h"

namespace lark::inline engine {

template <class T>
class Roster {
 public:
  static void Join(T& member) { RunState<Roster>()._members.push_back(&member); }
  static void Leave(T& member) { std::erase(RunState<Roster>()._members, &member); }

  // Walk a copy when the visit calls game code, which may switch members on and off.
  static const std::vector<T*>& All() { return RunState<Roster>()._members; }

 private:
  std::vector<T*> _members;
};

}  // namespace lark::inline engine
