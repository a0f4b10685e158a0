#pragma once

#include "framework/analytics/analytics_platform.h"

namespace lark::inline framework {

// Our own backend as an analytics platform: it numbers each event, puts its custom parameters into the envelope as
// texts, and queues it with KivoAnalytics.
class ServerAnalyticsPlatform final : public IAnalyticsPlatform {
 public:
  // Start-up hook.
  static void AddSelf();

  void SendEvent(const std::string& eventName, const Parameters& parameters, const Parameters& customParameters,
                 BackendEvent& event) override;
  void HandleException(const qlogger::ExceptionInfo& exception) override;
  Due NextDue() const override { return Due::Never(); }  // it sends as events come

  // The same keys with the text forms of their values.
  static Parameters ConvertParameters(const Parameters& parameters);
  // Those texts as the envelope's JSON object, in order: DictionaryToJson of ConvertParameters, byte for byte.
  static std::string CustomParametersJson(const Parameters& parameters);
  // To the host's log, not the game's.
  static void LogDebug(const std::string& message);

 private:
  int _eventOrder = 0;
};

}  // namespace lark::inline framework
