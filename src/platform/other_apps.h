#pragma once

#include <string>

#include "platform/services.h"

namespace lark::platform {

// What the game hands over to the device's other apps.
class OtherAppsService {
 public:
  virtual ~OtherAppsService() = default;

  // A web page or a store page. The address is never given to a shell, and other schemes open nothing.
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void CopyToClipboard(const std::string& text) = 0;
};

inline OtherAppsService& OtherApps() { return Services::Get<OtherAppsService>(); }

}  // namespace lark::platform
