#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/services.h"

namespace lark::platform {

// Each gets a text, on the main thread; the data are JSON objects.
struct ConversionListener {
  std::function<void(const std::string&)> onConversionDataSuccess;
  std::function<void(const std::string&)> onConversionDataFail;
  std::function<void(const std::string&)> onAppOpenAttribution;
  std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

using AttributionValues = std::map<std::string, std::string>;

struct AdRevenue {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  std::string currency;
  double amount = 0;
  AttributionValues values = {};
};

// The install-attribution SDK: it tells where the player came from, and takes the events that campaigns are judged by.
class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;

  // The listener is kept until the app run ends.
  virtual void Start(const std::string& key, ConversionListener listener) = 0;
  virtual void Stop() = 0;
  virtual void AnonymizeUser(bool anonymize) = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void SetUninstallToken(const std::string& token) = 0;
  // The SDK's own identifier of this install.
  virtual std::string InstallId() const = 0;

  virtual void SendEvent(const std::string& name, const AttributionValues& values = {}) = 0;
  virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
  // Writes to the SDK's own log.
  virtual void Log(const std::string& tag, const std::string& text) = 0;
};

inline AttributionSdk& Attribution() { return Services::Get<AttributionSdk>(); }

}  // namespace lark::platform
