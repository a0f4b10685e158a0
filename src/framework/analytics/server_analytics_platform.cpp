#include "framework/analytics/server_analytics_platform.h"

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
    event.eventParameters = DictionaryToJson(ConvertParameters(customParameters));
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

Parameters ServerAnalyticsPlatform::ConvertParameters(const Parameters& parameters) {
  Parameters texts = parameters;
  for (auto& entry : texts) entry.second = entry.second.ToString();
  return texts;
}

}  // namespace lark::inline framework
