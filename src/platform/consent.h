#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "platform/services.h"

namespace lark::platform {

struct ConsentStatus {
  std::optional<std::string> error;  // when it is set, the flags mean nothing
  bool bannerRequired = false;       // by the rules of the player's location
  bool shouldCollectConsent = false;
};

struct ConsentResponse {
  struct Service {
    std::string name;
    bool granted = false;
  };

  std::vector<Service> consents;
  std::string userInteraction;
  std::string controllerId;
};

// The consent-management SDK. It remembers the player's answer by itself.
class ConsentSdkService {
 public:
  virtual ~ConsentSdkService() = default;

  virtual Answer<ConsentStatus> Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Shows the SDK's own banner, and answers when the player has closed it.
  virtual Answer<ConsentResponse> ShowFirstLayer() = 0;
  // Empty when there is none.
  virtual Answer<std::string> GetTcfString() = 0;
};

class TrackingPermissionService {
 public:
  virtual ~TrackingPermissionService() = default;

  // A device without the tracking prompt never calls back.
  virtual void GetAuthorizationStatus(std::function<void(const std::string&)> onStatus) = 0;
};

// What the ad networks are told about the player. They read it at each request, so it can be set before they start.
struct AdPrivacySettings {
  struct DataProcessing {
    std::vector<std::string> options;
    int country = 0;
    int state = 0;
  };

  bool hasUserConsent = false;
  bool doNotSell = false;
  std::string userId;
  DataProcessing dataProcessing;  // of the audience network
};

inline ConsentSdkService& ConsentSdk() { return Services::Get<ConsentSdkService>(); }
inline TrackingPermissionService& TrackingPermission() { return Services::Get<TrackingPermissionService>(); }
inline AdPrivacySettings& AdPrivacy() { return Services::Get<AdPrivacySettings>(); }

}  // namespace lark::platform
