#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "qlogger/log_appender.h"

namespace qlogger {

// Writes UTF-8 lines to a file from a worker thread, so logging costs the caller one enqueue. The file is appended to
// across runs. When a line would take it past its size limit it becomes "name_<Unix second>.ext", and the oldest of
// those are deleted so that `maxFileCount` files remain, the live one included.
class FileAppender final : public ILogAppender {
 public:
  // Throws if the file cannot be opened.
  FileAppender(std::filesystem::path baseFilePath, int maxFileSizeMB, int maxFileCount,
               std::shared_ptr<const ILogFormatter> formatter = {}, LogLevel minLevel = LogLevel::Debug);
  ~FileAppender() override { Dispose(); }

  void Append(const LogEntry& entry) override;
  // Returns once everything appended so far is in the file.
  void Flush() override;
  // Writes what is queued and closes the file. Later entries are dropped.
  void Dispose() override;

 private:
  void RunWorker();
  void Write(const LogEntry& entry);
  void Open();
  void Rotate();
  void DeleteOldFiles();

  const std::filesystem::path _baseFilePath;
  const std::uintmax_t _maxFileSizeBytes;
  const int _maxFileCount;

  // Only the worker touches these two while it runs.
  std::ofstream _writer;
  std::uintmax_t _currentFileSize = 0;

  std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<LogEntry> _queue;
  std::uint64_t _appendedCount = 0;
  std::uint64_t _handledCount = 0;
  bool _disposed = false;
  std::thread _worker;
};

}  // namespace qlogger
