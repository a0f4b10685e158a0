/*
 * Checks a problem report, submits it, and sends the merged log to the address named in the reply.
 * Submit writes an entry about the report and flushes the logger before its request, so that the
 * log which UploadLog merges afterwards can hold it. Slow file work runs on worker threads while
 * the routines wait frame by frame. Failures are logged here; Submit tells its caller by an empty
 * optional, while UploadLog simply ends.
 */
#include "menu/feedback/feedback_sender.h"

#include <algorithm>
#include <future>

#include "engine/core/assets.h"
#include "engine/core/outside_json.h"
#include "framework/backend/kivo_client.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/country_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/logging/log.h"
#include "framework/logging/logger_bootstrap.h"
#include "framework/utility/system_info.h"
#include "platform/backend_settings.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "qlogger/log_file_utility.h"
#include "qlogger/logger.h"

namespace lark::menu {
namespace {

namespace fs = std::filesystem;

// In characters, not bytes. Validate's message to the player spells out the same number, so change
// both together.
constexpr int kMinMessageLength = 10;
constexpr float kUploadTimeout = 15;
constexpr const char* kProductName = "Gridlark";

// Something, an @, and something with a dot inside; no white space and no second @.
bool IsEmailAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  // Finding the first @ and the last one at the same position proves that there is just one.
  if (at == 0 || at == text.npos || at != text.rfind('@') || text.find_first_of(" \t\n\v\f\r") != text.npos)
    return false;
  const std::size_t dot = text.find('.', at + 2);
  return dot != text.npos && dot + 1 < text.size();
}

// Lends the worker a moment of each frame, so that short work costs no frames at all.
template <class T>
Waiting Finished(const std::future<T>& work) {
  // Holds the future by reference, so the caller must keep it alive until the wait ends. The work
  // must really run on a thread: a deferred future never reports ready, and the wait would not
  // end.
  return WaitUntil([&work] { return work.wait_for(std::chrono::milliseconds(4)) == std::future_status::ready; });
}

// Deletes the file however the upload ends, also when its routine is dropped.
class TempLogFile {
 public:
  explicit TempLogFile(fs::path path) : path(std::move(path)) {}
  // A copy would delete the file at its own end, while the other still needs it.
  TempLogFile(const TempLogFile&) = delete;
  ~TempLogFile() {
    std::error_code error;
    // The overload with an error code does not throw, as a destructor must not. A file that was
    // never made is no error either, so a failed merge logs no second complaint here.
    fs::remove(path, error);
    if (error) Log::Warn("FeedbackPopup - Could not delete temp log file: {}", error.message());
  }

  const fs::path path;
};

void LogSubmission(const std::string& userId) {
  const DateTime now = platform::Clock().UtcNow();
  const std::string sentAt =
      fmt::format("{}.{:07}Z", now.ToString("yyyy-MM-ddTHH:mm:ss"), now.ticks % TimeSpan::kTicksPerSecond);
  qlogger::Logger::Info("Feedback log submitted", {.parameters = {{"sent_at", sentAt},
                                                                  {"user_id", userId},
                                                                  {"device", KIVOSystemInfo::DeviceModel()},
                                                                  {"os", KIVOSystemInfo::OperatingSystem()},
                                                                  {"country", FeedbackSender::Country()}}});
}

std::string ParseUploadUrl(const std::string& reply) {
  try {
    // An empty reply and one without "url" both give an empty string, as does one that fails to
    // parse, so the caller has a single case to test.
    return reply.empty() ? "" : ParseOutsideJson(reply).value("url", "");
  } catch (const std::exception& error) {
    Log::Error(error, "FeedbackPopup - Failed to parse upload URL");
    return {};
  }
}

// A dropped routine waits here for its workers, so none of them touches the file after this has gone.
Async<std::optional<std::string>> MergeLogsInto(fs::path file) {
  std::future<void> merge = qlogger::LogFileUtility::MergeLogFilesAsync(LoggerBootstrap::LogFilePath(), file);
  co_await Finished(merge);
  try {
    // Does not block, since the work has finished, but rethrows what the worker threw.
    merge.get();
  } catch (const std::exception& error) {
    Log::Error(error, "FeedbackPopup - Log merge failed");
    co_return std::nullopt;
  }
  if (!fs::exists(file)) {
    Log::Error("FeedbackPopup - Merged log file not found: {}", file.string());
    co_return std::nullopt;
  }

  // The worker gets its own copy of the path. The launch policy is spelled out because Finished
  // needs a real thread.
  auto read = std::async(std::launch::async, [file] { return ReadFile(file); });
  co_await Finished(read);
  std::optional<std::string> bytes = read.get();
  if (!bytes) Log::Error("FeedbackPopup - Failed to read merged log file");
  // May be empty after a failed read, which the caller treats like a failed merge.
  co_return bytes;
}

}  // namespace

std::optional<std::string> FeedbackSender::Validate(const std::string& email, std::string_view message) {
  // The message is checked first, so when both are wrong the player hears about the message.
  if (MessageLength(message) < kMinMessageLength) return "Please describe your problem (at least 10 characters).";
  if (!IsEmailAddress(email)) return "Please enter a valid email address.";
  return std::nullopt;
}

int FeedbackSender::MessageLength(std::string_view message) {
  // Counts the bytes that begin a UTF-8 character, skipping continuation bytes, whose top bits are
  // 10. "né" is the three bytes 6E C3 A9; A9 & C0 is 80, so the length is 2.
  return static_cast<int>(std::ranges::count_if(message, [](char byte) { return (byte & 0xc0) != 0x80; }));
}

std::string FeedbackSender::Country() {
  const std::string code = CountryHelper::GetCountryCode();
  return code.empty() ? "unknown" : code;
}

Async<std::optional<std::string>> FeedbackSender::Submit(std::string email, std::string message) {
  const std::string userId = KivoIdHelper::GetID();
  LogSubmission(userId);
  // Waited for before the request goes out, so the entry just logged is written by the time a
  // reply can lead to the merge. A worker does it to keep the frames going.
  const std::future<void> flush = std::async(std::launch::async, qlogger::Logger::Flush);
  co_await Finished(flush);

  const ApiResponse response =
      co_await KivoLiveOpsClient::SubmitFeedbackAsync({.bundle = platform::Device().App().packageId,
                                                       .email = email,
                                                       .message = message,
                                                       .userId = userId,
                                                       .platform = KIVOSystemInfo::Platform(),
                                                       .appVersion = VersionHelper::GetGameVersion().ToString(),
                                                       .buildNumber = VersionHelper::Version()});
  // The text is passed on unread, and may be empty; UploadLog is what looks for the address in it.
  if (response.isSuccess) co_return response.responseText;
  Log::Error("FeedbackPopup - Log submit request failed: {} | {}", response.error, response.responseText);
  co_return std::nullopt;
}

Task FeedbackSender::UploadLog(std::string reply) {
  const std::string url = ParseUploadUrl(reply);
  // Without an address only the log is lost, as the report has been accepted by now.
  if (url.empty()) {
    Log::Error("FeedbackPopup - Received empty upload URL");
    co_return;
  }

  // Declared before the first wait, so it outlives the merge, the read and the upload, and each
  // way out of here deletes the file.
  const TempLogFile file(MergedLogPath());
  std::optional<std::string> bytes = co_await MergeLogsInto(file.path);
  if (!bytes) co_return;

  // The address may be anyone's storage, so it is not shown the client certificate.
  const platform::HttpResponse response = co_await platform::Http().Send({.method = "PUT",
                                                                          .url = url,
                                                                          .body = std::move(*bytes),
                                                                          .timeout = kUploadTimeout,
                                                                          .tls = platform::Backend().AnonymousTls()});
  if (response.IsSuccess()) {
    Log::Info("FeedbackPopup - Feedback log uploaded successfully");
  } else {
    Log::Error("FeedbackPopup - Storage upload error: {} {}", response.status, response.Describe());
  }
}

// The identifier comes from the backend, and must not steer the path.
fs::path FeedbackSender::MergedLogPath() {
  std::string userId = KivoIdHelper::GetID();
  // Letters, digits and hyphens stay, and each other byte becomes an underscore: "ab/../c" turns
  // into "ab____c". The parameter is unsigned because std::isalnum is undefined for negative
  // values, and bytes above 127 are ruled out first, whatever the locale says of them.
  std::ranges::replace_if(userId, [](unsigned char c) { return c > 127 || (!std::isalnum(c) && c != '-'); }, '_');
  // The name holds the day but no time, so one user's reports of the same UTC day share a path.
  return platform::Folders().cache /
         fmt::format("{}_{}_{}_prod.log", kProductName, platform::Clock().UtcNow().ToString("yyyyMMdd"), userId);
}

}  // namespace lark::menu
