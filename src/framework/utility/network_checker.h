#pragma once

#include "platform/http.h"

namespace lark::inline framework {

class NetworkChecker {
 public:
  // Whether the device has any network; that says nothing about reaching the backend.
  static bool IsNetworkAvailable() { return platform::Http().IsReachable(); }

  // The check before a level starts from the menu. OnFail shows the connection screen.
  static constexpr int kPriority = 10;
  static bool CheckFunc() { return IsNetworkAvailable(); }
  static void OnFail();
};

}  // namespace lark::inline framework
