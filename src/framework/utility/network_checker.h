#pragma once

#include "platform/http.h"

namespace lark::inline framework {

class NetworkChecker {
 public:
  // Whether the device has any network; that says nothing about reaching the backend.
  static bool IsNetworkAvailable() { return platform::Http().IsReachable(); }
};

}  // namespace lark::inline framework
