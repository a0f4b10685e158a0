#pragma once

#include <optional>

#include "platform/attribution.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

// Records, and reports the conversion data in the frame after each start.
// Script: "conversion_data" (an object or a text; null for silence), "deliver": true (report it now), "fail" (a text).
class DesktopAttribution final : public AttributionSdk, public StandIn {
 public:
  struct SentEvent {
    std::string name;
    AttributionValues values;
  };

  void Start(const std::string& key, ConversionListener listener) override;
  void Stop() override { started = false; }
  void AnonymizeUser(bool anonymize) override { anonymized = anonymize; }
  void SetCustomerUserId(const std::string& id) override { customerUserId = id; }
  void SetUninstallToken(const std::string& token) override { uninstallToken = token; }
  std::string InstallId() const override { return installId; }
  void SendEvent(const std::string& name, const AttributionValues& values = {}) override;
  void LogAdRevenue(const AdRevenue& revenue) override { Record(adRevenue, revenue); }
  void Log(const std::string& tag, const std::string& text) override { Record(log, tag + ": " + text); }

  // These call the listener at once.
  void DeliverConversionData(const std::string& text) const { Call(_listener.onConversionDataSuccess, text); }
  void FailConversionData(const std::string& error) const { Call(_listener.onConversionDataFail, error); }
  std::vector<std::string> EventNames() const;

  void BeginRun() override;
  void EndRun(bool killed) override;
  void Script(ScriptKeys& keys) override;
  Json Report() override;

  std::optional<std::string> conversionData = R"({"campaign":"organic","media_source":"organic"})";

  bool started = false;
  bool anonymized = false;
  std::string installId;
  std::string customerUserId;
  std::string uninstallToken;
  std::vector<SentEvent> events;
  std::vector<AdRevenue> adRevenue;
  std::vector<std::string> log;

 private:
  ConversionListener _listener;
};

}  // namespace lark::platform
