#pragma once

#include <filesystem>
#include <optional>

#include "platform/desktop/stand_in.h"
#include "platform/device.h"

namespace lark::platform {

// This computer. Its identifiers are random ones kept in the state folder, never the machine's own.
// Script: "app_version", "device_id", "advertising_id", "limit_ad_tracking", "supports_vibration", "low_memory": true.
class DesktopDevice final : public DeviceInfo, public StandIn {
 public:
  DesktopDevice(const std::filesystem::path& stateFolder, bool driven);

  const AppFacts& App() const override { return app; }
  const DeviceFacts& Facts() const override { return facts; }
  std::string DeviceId() const override { return deviceId.value_or(""); }
  AdvertisingId GetAdvertisingId() const override { return {advertisingId.value_or(""), limitAdTracking}; }
  MemoryReadings ReadMemory() const override;

  void BeginRun() override;
  void Script(ScriptKeys& keys) override;
  Json Report() override;

  AppFacts app;
  DeviceFacts facts;
  // The first launch fills in those that are not set.
  std::optional<std::string> deviceId;
  std::optional<std::string> advertisingId;
  bool limitAdTracking = false;

 private:
  const std::filesystem::path _recordPath;
  const bool _driven;
};

}  // namespace lark::platform
