// Gives the game its backend. By default that is the local one, inside this process, with its state and certificates in
// the device's state folder. A file "backend.json" there names other hosts, and then nothing is started:
//
//   {"api_url": "https://...", "live_ops_url": "https://...", "content_url": "https://...",
//    "authority_file": "...", "certificate_file": "...", "certificate_password_file": "..."}
//
// `gridlark-backend` prints its own. Without "authority_file" the system's authorities are trusted.
//
// Script ("backend"): "down"; "country_code", "show_user_centrics", "show_do_not_sell"; "force_update_version";
// "ab_test" ({"name", "variant", "version"}); "user" with any of "device", "blocked", "items" and "revision";
// "endpoint" (see backend/routes.cpp) with any of "status", "body", "drop" and "times", or alone to heal it;
// "publish" (a path) with "text". The report lists the requests since the last one. A slow backend is scripted on the
// "network", where it costs frames and no real time.
#pragma once

#include <memory>
#include <string>

#include "platform/backend_settings.h"
#include "platform/desktop/stand_in.h"

namespace lark::backend {
class LocalBackend;
class Service;
}  // namespace lark::backend

namespace lark::platform {
class Desktop;
}

namespace lark::app {

class BackendHost final : public platform::BackendSettings, public platform::StandIn {
 public:
  // Made on first use; it then lives as long as the desktop, across app runs.
  static BackendHost& Of(platform::Desktop& desktop);

  explicit BackendHost(const platform::Desktop& desktop);
  ~BackendHost() override;

  // Throws when the backend is not the local one.
  backend::Service& Service();
  // From the next launch on, the game gets its packed configuration with this value in it.
  void ServeConfig(const std::string& key, const std::string& value);

  void Script(platform::ScriptKeys& keys) override;
  Json Report() override;

 private:
  std::unique_ptr<backend::LocalBackend> _local;
};

}  // namespace lark::app
