#pragma once

#include <filesystem>

namespace lark::inline framework {

// Installs the game's logging for one app run: Info and above go to a rotated file, and errors that carry an exception
// also go to the crash reporter. The file stays open to the very end of the run, so a failed save at quit is in it.
class LoggerBootstrap {
 public:
  // Start-up hook, the first of all.
  static void Init();
  static void SetupLogger();

  // The live file. If it is deleted, the next line makes it again. To read it, first call qlogger::Logger::Flush.
  static std::filesystem::path LogFilePath();
};

}  // namespace lark::inline framework
