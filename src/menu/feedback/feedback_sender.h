// A player's problem report on its way to the backend, followed by the game's log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/task.h"

namespace lark::menu {

class FeedbackSender {
 public:
  // What to tell the player, if these trimmed texts will not do.
  static std::optional<std::string> Validate(const std::string& email, std::string_view message);
  // In characters.
  static int MessageLength(std::string_view message);
  // The stored country code, or "unknown".
  static std::string Country();

  // Marks the moment in the log and posts the report. Answers the backend's reply, or nothing after a logged failure.
  static Async<std::optional<std::string>> Submit(std::string email, std::string message);
  // Sends the log files to the address in that reply. A failure is only logged: the report itself has arrived.
  static Task UploadLog(std::string reply);

  // The file that exists while the log is being uploaded.
  static std::filesystem::path MergedLogPath();
};

}  // namespace lark::menu
