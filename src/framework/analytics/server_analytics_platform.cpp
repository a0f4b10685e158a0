#include "framework/analytics/server_analytics_platform.h"

#include <algorithm>

#include "framework/analytics/analytics.h"
#include "framework/analytics/kivo_analytics.h"
#include "framework/backend/models.h"
#include "framework/logging/log.h"
#include "framework/startup/initializer.h"
#include "framework/utility/text_utils.h"
#include "platform/clock.h"
#include "qlogger/host_log.h"

namespace lark::inline framework {
namespace {

constexpr std::string_view kIgnoredEvent = "custom_ad_impression";

// Printable ASCII but the quote and the backslash: a JSON string of it is the text between quotes.
bool NeedsNoEscape(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

}  // namespace

void ServerAnalyticsPlatform::AddSelf() {
  Analytics::AddPlatform(std::make_shared<ServerAnalyticsPlatform>());
  Initializer::AddToInitializables(
      {.selfType = InitializableType::ServerAnalytics, .initialize = [](Action done) { done(); }});
}

void ServerAnalyticsPlatform::SendEvent(const std::string& eventName, const Parameters&,
                                        const Parameters& customParameters, BackendEvent& event) {
  if (eventName == kIgnoredEvent) return;
  try {
    event.eventOrder = ++_eventOrder;
    event.eventParameters = CustomParametersJson(customParameters);
    event.localDateTime = platform::Clock().LocalNow().ToString("yyyy-MM-dd HH:mm:ss");
    KivoAnalytics::QueueEvent(event);
  } catch (const std::exception& error) {
    Log::Error("[Server Analytics] {} was not queued: {}", eventName, error.what());
  }
}

void ServerAnalyticsPlatform::HandleException(const qlogger::ExceptionInfo& exception) {
  qlogger::HostLog::Write(qlogger::LogLevel::Error, "[Server Analytics] Exception: " + exception.message);
}

void ServerAnalyticsPlatform::LogDebug(const std::string& message) {
  qlogger::HostLog::Write(qlogger::LogLevel::Info, "[Server Analytics] " + message);
}

std::string ServerAnalyticsPlatform::CustomParametersJson(const Parameters& parameters) {
  // Nearly every event's keys and texts need no escape, and are written here as the library would write them; any
  // other set goes through the library, which escapes them and mends broken UTF-8.
  std::string json = "{";
  for (const auto& [key, value] : parameters) {
    const std::string text = value.ToString();
    if (!NeedsNoEscape(key) || !NeedsNoEscape(text)) return DictionaryToJson(ConvertParameters(parameters));
    if (json.size() > 1) json += ',';
    json.append(1, '"').append(key).append("\":\"").append(text).append(1, '"');
  }
  return json += '}';
}

Parameters ServerAnalyticsPlatform::ConvertParameters(const Parameters& parameters) {
  Parameters texts = parameters;
  for (auto& entry : texts) entry.second = entry.second.ToString();
  return texts;
}

}  // namespace lark::inline framework
