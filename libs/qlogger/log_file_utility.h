#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <vector>

namespace qlogger {

// Lists, measures and merges the files of a FileAppender, given the path of its live file.
class LogFileUtility {
 public:
  // Oldest first.
  static std::vector<std::filesystem::path> GetRotatedFiles(const std::filesystem::path& baseFilePath);
  // The rotated files, then the live file if it exists.
  static std::vector<std::filesystem::path> GetAllLogFiles(const std::filesystem::path& baseFilePath);
  static std::int64_t GetTotalLogSize(const std::filesystem::path& baseFilePath);
  static int GetLogFileCount(const std::filesystem::path& baseFilePath);

  // Copies all the files into one, on a thread of its own. With no files there is no output file. The future holds
  // the error that stopped the merge.
  static std::future<void> MergeLogFilesAsync(std::filesystem::path baseFilePath, std::filesystem::path outputFilePath);
};

}  // namespace qlogger
