#pragma once

#include "platform/consent.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

// Like the real one, it keeps the player's answer in the app's preferences.
// Script: "banner_required", "error" (a text; empty for none).
class DesktopConsentSdk final : public ConsentSdkService, public StandIn {
 public:
  // The banner's view is made of the game's widgets, which lie above this layer. It is told the services to name, and
  // reports whether the player accepted them.
  using Banner = std::function<void(const std::vector<std::string>& services, std::function<void(bool)> onClosed)>;

  Answer<ConsentStatus> Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  Answer<ConsentResponse> ShowFirstLayer() override;
  Answer<std::string> GetTcfString() override;

  void BeginRun() override { _initialized = false; }
  void Script(ScriptKeys& keys) override;

  Banner showBanner;
  bool bannerRequired = true;
  std::string error;

 private:
  bool _initialized = false;
};

// Script: "status" (a text; empty for a device without the prompt, which stays silent).
class DesktopTrackingPermission final : public TrackingPermissionService, public StandIn {
 public:
  void GetAuthorizationStatus(std::function<void(const std::string&)> onStatus) override;
  void Script(ScriptKeys& keys) override { keys.Read("status", status); }

  std::string status;
};

class DesktopAdPrivacy final : public AdPrivacySettings, public StandIn {
 public:
  void BeginRun() override { static_cast<AdPrivacySettings&>(*this) = {}; }
  Json Report() override;
};

}  // namespace lark::platform
