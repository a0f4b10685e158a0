#pragma once

#include "platform/desktop/desktop_options.h"
#include "platform/desktop/stand_in.h"
#include "platform/other_apps.h"

namespace lark::platform {

// Records every address, and hands web pages to the host's browser. A desktop has no store for "market://".
class DesktopOtherApps final : public OtherAppsService, public StandIn {
 public:
  explicit DesktopOtherApps(DesktopOptions options) : _options(std::move(options)) {}

  void OpenUrl(const std::string& url) override {
    Record(openedUrls, url);
    if (url.starts_with("https://")) Call(_options.openUrl, url);
  }
  void CopyToClipboard(const std::string& text) override {
    clipboard = text;
    Call(_options.copyToClipboard, text);
  }

  Json Report() override { return {{"opened_urls", openedUrls}, {"clipboard", clipboard}}; }

  std::vector<std::string> openedUrls;
  std::string clipboard;

 private:
  const DesktopOptions _options;
};

}  // namespace lark::platform
