#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace lark::platform {

struct DesktopOptions {
  // The app keeps its files in subfolders of its own in here. Empty: the user's XDG folders.
  std::filesystem::path dataDir = {};
  // For the driver and tests. The wall clock moves 1/60 s a frame, a frame waits for requests in flight, identifiers
  // follow from the run's seed, and analytics events and errors are kept for the asking.
  bool driven = false;
  // Driven only: stand-ins keep what the game asked of them, and the backend a log of its requests, for the driver's
  // reports. A driver that reads none of them, like the benchmarks, keeps none.
  bool keepRecords = true;
  // Given by a host with a window; without them links and copied texts are only recorded.
  std::function<void(const std::string&)> openUrl = {};
  std::function<void(const std::string&)> copyToClipboard = {};
};

}  // namespace lark::platform
