#pragma once

#include <string>

namespace lark::inline framework {

// The device as analytics and backend requests describe it.
class KIVOSystemInfo {
 public:
  // The backend knows this game under one platform, wherever it runs.
  static std::string Platform() { return "android"; }
  static std::string OperatingSystem();
  static std::string DeviceModel();
  static std::string DeviceBrand();
};

class FrameworkChecker {
 public:
  // Whether this is the framework's own development project, which lacks a game's data, rather than a game.
  static bool IsInFramework();
};

}  // namespace lark::inline framework
