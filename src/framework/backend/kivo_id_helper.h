// Who the player is: a GUID made on first use, until the backend's login answer assigns its own identifier.
#pragma once

#include <string>

#include "engine/core/task.h"

namespace lark::inline framework {

class KivoIdHelper {
 public:
  // Never empty. A wipe of the preferences does not change it; only SetUserID does.
  static std::string GetID();
  static void SetUserID(const std::string& id);
  // A fresh identifier, stored nowhere.
  static std::string GenerateID();

  // The device's identifiers, for backend requests. Each is empty when it cannot be read, and the advertising
  // identifier also when the player limits ad tracking.
  static std::string GetIdfvOrAndroidId();
  static Async<std::string> GetAdvertisingIdAsync();
};

}  // namespace lark::inline framework
