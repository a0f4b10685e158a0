#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/core/version.h"

namespace lark::inline framework {

// Fetches the player's configuration from the backend, once per app run, and installs it; without an answer the packed
// set is installed. Nothing of the answer is stored. Its A/B test assignment rides on every later analytics event.
class RemoteConfigManager {
 public:
  // Awaited by the splash. Whatever the backend does, a configuration is installed when it ends.
  static Task Initialize();

  // The version below which the app must be updated.
  static std::optional<Version> TryGetForceUpdateVersion();
  // "name :variant :version ", for the profile screen.
  static std::string GetABTestValues();
  // A summary of the answer; its sections are empty without one.
  static std::string GetDebug();
};

}  // namespace lark::inline framework
