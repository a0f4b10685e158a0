#include "qlogger/file_appender.h"

#include <pthread.h>

#include <cerrno>
#include <charconv>

#include "qlogger/host_log.h"
#include "qlogger/log_file_utility.h"

namespace qlogger {
namespace fs = std::filesystem;
namespace {

constexpr std::uintmax_t kBytesPerMegabyte = 1024 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Named by the current second, or by the first free one after the newest rotated file: names must sort by age even
// when several rotations fall in one second.
fs::path NextRotatedPath(const fs::path& live) {
  const std::string prefix = live.stem().string() + "_";
  std::int64_t second = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  for (const fs::path& rotated : LogFileUtility::GetRotatedFiles(live)) {
    const std::string digits = rotated.stem().string().substr(prefix.size());
    std::uint32_t taken = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), taken);
    second = std::max(second, std::int64_t{taken} + 1);
  }
  const auto pathFor = [&](std::int64_t stamp) {
    return live.parent_path() / (prefix + std::to_string(stamp) + live.extension().string());
  };
  while (fs::exists(pathFor(second))) ++second;
  return pathFor(second);
}

}  // namespace

FileAppender::FileAppender(fs::path baseFilePath, int maxFileSizeMB, int maxFileCount,
                           std::shared_ptr<const ILogFormatter> formatter, LogLevel minLevel)
    : ILogAppender(std::move(formatter), minLevel),
      _baseFilePath(std::move(baseFilePath)),
      _maxFileSizeBytes(static_cast<std::uintmax_t>(maxFileSizeMB) * kBytesPerMegabyte),
      _maxFileCount(maxFileCount) {
  Open();
  _worker = std::thread(&FileAppender::RunWorker, this);
}

void FileAppender::Append(const LogEntry& entry) {
  if (entry.level < minLevel) return;
  const std::lock_guard lock(_mutex);
  if (_disposed) return;
  _queue.push_back(entry);
  ++_appendedCount;
  // The worker takes the whole queue each time it wakes, and looks again before it sleeps: only the line that finds
  // the queue empty needs to wake it.
  if (_queue.size() == 1) _changed.notify_all();
}

void FileAppender::Flush() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this, target = _appendedCount] { return _handledCount >= target; });
}

void FileAppender::Dispose() {
  {
    const std::lock_guard lock(_mutex);
    if (std::exchange(_disposed, true)) return;
    _changed.notify_all();
  }
  _worker.join();
  _writer.close();
}

void FileAppender::RunWorker() {
#ifdef __linux__
  pthread_setname_np(pthread_self(), "FileAppender");  // The system allows 15 characters.
#endif
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return _disposed || !_queue.empty(); });
    if (_queue.empty()) return;
    const std::vector<LogEntry> batch = std::exchange(_queue, {});
    lock.unlock();
    for (const LogEntry& entry : batch) {
      try {
        Write(entry);
      } catch (const std::exception& error) {
        HostLog::Write(LogLevel::Error, std::string("FileAppender failed to write log: ") + error.what());
      }
    }
    lock.lock();
    _handledCount += batch.size();
    _changed.notify_all();
  }
}

void FileAppender::Write(const LogEntry& entry) {
  const std::string line = formatter->Format(entry) + "\n";
  // The file may have been deleted under us, with its folder; lines must not go on into the orphan.
  if (!_writer.is_open() || !_writer.good() || !fs::exists(_baseFilePath)) Open();
  const bool hasLines = _currentFileSize > kByteOrderMark.size();
  if (hasLines && _currentFileSize + line.size() > _maxFileSizeBytes) Rotate();
  if (!(_writer << line << std::flush)) throw std::system_error(errno, std::generic_category());
  _currentFileSize += line.size();
}

void FileAppender::Open() {
  if (_baseFilePath.has_parent_path()) fs::create_directories(_baseFilePath.parent_path());
  _writer = std::ofstream(_baseFilePath, std::ios::binary | std::ios::app);
  if (!_writer) throw std::system_error(errno, std::generic_category(), _baseFilePath.string());
  _currentFileSize = fs::file_size(_baseFilePath);
  if (_currentFileSize == 0) {
    _writer << kByteOrderMark << std::flush;
    _currentFileSize = kByteOrderMark.size();
  }
}

void FileAppender::Rotate() {
  _writer.close();
  try {
    fs::rename(_baseFilePath, NextRotatedPath(_baseFilePath));
    DeleteOldFiles();
  } catch (const std::exception& error) {
    // An oversized file is better than lost lines; the next line tries again.
    HostLog::Write(LogLevel::Error, std::string("FileAppender failed to rotate: ") + error.what());
  }
  Open();
}

void FileAppender::DeleteOldFiles() {
  const std::vector<fs::path> rotated = LogFileUtility::GetRotatedFiles(_baseFilePath);
  const auto kept = static_cast<std::size_t>(std::max(_maxFileCount - 1, 0));
  for (std::size_t i = 0; i + kept < rotated.size(); ++i) {
    std::error_code error;
    fs::remove(rotated[i], error);
    if (error) {
      HostLog::Write(LogLevel::Error, "Failed to delete old log file " + rotated[i].string() + ": " + error.message());
    }
  }
}

}  // namespace qlogger
