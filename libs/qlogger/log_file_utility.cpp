/*
 * Finds the files that belong to one log by their names, and builds the count, the total size and
 * the merge on that one listing. Merging runs on its own thread and reports its outcome to the
 * host log as well as through the future.
 */
#include "qlogger/log_file_utility.h"

#include <algorithm>
#include <fstream>

#include "qlogger/host_log.h"

namespace qlogger {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kCopyBlockSize = 32768;

void CopyInto(std::ofstream& output, const fs::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::vector<char> block(kCopyBlockSize);
  // The last read usually comes up short and ends the loop, yet gcount still tells how much to
  // write: 50000 bytes go out as 32768 and then 17232.
  while (input) {
    input.read(block.data(), static_cast<std::streamsize>(block.size()));
    output.write(block.data(), input.gcount());
  }
  // A file that could not be opened ends the loop without reaching its end, so it is reported here
  // too.
  if (!input.eof()) throw std::runtime_error("Could not read " + file.string());
}

void Merge(const fs::path& baseFilePath, const fs::path& outputFilePath) {
  // Done before the listing, so that an earlier merge named like a rotated file, such as
  // game_all.log for game.log, is not merged into the new one.
  fs::remove(outputFilePath);
  if (outputFilePath.has_parent_path()) fs::create_directories(outputFilePath.parent_path());
  const std::vector<fs::path> files = LogFileUtility::GetAllLogFiles(baseFilePath);
  if (files.empty()) return HostLog::Write(LogLevel::Warning, "No log files found to merge.");

  std::ofstream output(outputFilePath, std::ios::binary);
  for (const fs::path& file : files) CopyInto(output, file);
  // Closing writes out what is still buffered, so the test below also catches a disk that fills up
  // at the very end.
  output.close();
  if (!output) throw std::runtime_error("Could not write " + outputFilePath.string());
  HostLog::Write(LogLevel::Info,
                 "Successfully merged " + std::to_string(files.size()) + " log files to: " + outputFilePath.string());
}

}  // namespace

std::vector<fs::path> LogFileUtility::GetRotatedFiles(const fs::path& baseFilePath) {
  const std::string prefix = baseFilePath.stem().string() + "_";
  std::vector<fs::path> files;
  std::error_code missingFolder;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  for (const auto& file :
       fs::directory_iterator(baseFilePath.has_parent_path() ? baseFilePath.parent_path() : ".", missingFolder)) {
    const fs::path& path = file.path();
    if (file.is_regular_file() && path.stem().string().starts_with(prefix) &&
        path.extension() == baseFilePath.extension()) {
      files.push_back(path);
    }
  }
  // Directory order is unspecified. Sorting by path gives oldest first as long as the names sort
  // by age.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> LogFileUtility::GetAllLogFiles(const fs::path& baseFilePath) {
  std::vector<fs::path> files = GetRotatedFiles(baseFilePath);
  if (fs::exists(baseFilePath)) files.push_back(baseFilePath);
  return files;
}

std::int64_t LogFileUtility::GetTotalLogSize(const fs::path& baseFilePath) {
  std::int64_t total = 0;
  for (const fs::path& file : GetAllLogFiles(baseFilePath)) {
    std::error_code error;
    // A file may vanish between the listing and this call; it is then reported and left out of the
    // total.
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
      HostLog::Write(LogLevel::Warning, "Failed to get size of " + file.string() + ": " + error.message());
    } else {
      total += static_cast<std::int64_t>(size);
    }
  }
  return total;
}

int LogFileUtility::GetLogFileCount(const fs::path& baseFilePath) {
  return static_cast<int>(GetAllLogFiles(baseFilePath).size());
}

std::future<void> LogFileUtility::MergeLogFilesAsync(fs::path baseFilePath, fs::path outputFilePath) {
  return std::async(std::launch::async, [base = std::move(baseFilePath), output = std::move(outputFilePath)] {
    try {
      Merge(base, output);
    } catch (const std::exception& error) {
      HostLog::Write(LogLevel::Error, std::string("Failed to merge log files: ") + error.what());
      throw;
    }
  });
}

}  // namespace qlogger
