#pragma once

#include <string>
#include <vector>

#include "backend/certificates.h"
#include "backend/https_door.h"
#include "backend/service.h"

namespace lark::backend {

// The game's backend on this machine: the service behind two HTTPS ports of 127.0.0.1, answering from construction
// to destruction. The game, the driver and `gridlark-backend` each make one.
class LocalBackend {
 public:
  // A port of 0 is any free one.
  explicit LocalBackend(const ServiceOptions& options, int apiPort = 0, int publicPort = 0);

  std::string ApiUrl() const { return _api.Url(); }  // the API host and the LiveOps host
  std::string ContentUrl() const { return _public.Url(); }
  const Certificates& GetCertificates() const { return _certificates; }
  Service& GetService() { return _service; }
  // What was wrong with its files as it started, and what it did about that: lines for a log.
  std::vector<std::string> Troubles();

 private:
  Service _service;
  Certificates _certificates;
  HttpsDoor _public;
  HttpsDoor _api;
};

}  // namespace lark::backend
