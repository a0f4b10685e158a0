#pragma once

#include <cstdint>
#include <string>

#include "platform/services.h"

namespace lark::platform {

struct AppFacts {
  std::string packageId;
  // The store version, such as "1.2.3". The build number is VersionHelper's.
  std::string version;
};

// The defaults describe a run without a window; whoever makes a graphics context fills in the rest.
struct GraphicsFacts {
  int deviceId = 0;
  std::string deviceName = "Null Device";
  std::string deviceType = "Null";
  std::string vendor;
  int vendorId = 0;
  std::string version;
  int memoryMB = 0;
  bool multithreaded = false;
  int shaderLevel = 35;
  int maxTextureSize = 2048;
  std::string npotSupport = "Full";
  std::string threadingMode = "Direct";
  int renderTargetCount = 4;
  int multisampledTextures = 0;
  bool shadows = true;
};

struct DeviceFacts {
  std::string operatingSystem;
  std::string model;
  std::string brand;
  std::string processorType;
  int processorCount = 0;
  int processorFrequencyMHz = 0;
  int systemMemoryMB = 0;
  bool supportsVibration = true;
  std::string decimalMark = ".";  // of the player's language
  GraphicsFacts graphics;
};

// In bytes.
struct MemoryReadings {
  std::int64_t heapUsed = 0;
  std::int64_t heapReserved = 0;
  // Of the whole process.
  std::int64_t totalAllocated = 0;
  std::int64_t totalReserved = 0;
};

struct AdvertisingId {
  std::string id;
  bool limitAdTracking = false;
};

// What the device says about itself and the installed app. Its low-memory warning is Application::OnLowMemory.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  virtual const AppFacts& App() const = 0;
  virtual const DeviceFacts& Facts() const = 0;
  // The same after a reinstall. May be empty.
  virtual std::string DeviceId() const = 0;
  virtual AdvertisingId GetAdvertisingId() const = 0;
  virtual MemoryReadings ReadMemory() const = 0;
};

inline DeviceInfo& Device() { return Services::Get<DeviceInfo>(); }

}  // namespace lark::platform
