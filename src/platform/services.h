#pragma once

#include <typeinfo>

#include "engine/core/app_run.h"

namespace lark::platform {

// The services that the device offers to the current app run. Each is a small interface in this folder with an accessor
// beside it (Prefs(), Clock(), ...), which is all that game code uses. Whatever stands for the device installs them
// when a run begins and outlives it: see desktop/desktop.h. Main thread only.
class Services {
 public:
  template <typename Interface>
  static void Install(Interface& service) {
    RunState<Slot<Interface>>().service = &service;
  }

  template <typename Interface>
  static Interface& Get() {
    Interface* service = RunState<Slot<Interface>>().service;
    if (!service) ThrowMissing(typeid(Interface).name());
    return *service;
  }

 private:
  template <typename Interface>
  struct Slot {
    Interface* service = nullptr;
  };

  [[noreturn]] static void ThrowMissing(const char* name);
};

}  // namespace lark::platform
