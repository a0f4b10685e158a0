#pragma once

#include <memory>
#include <string>

#include "backend/message.h"

namespace lark::backend {

class Listener;
class Service;
struct Certificates;

// One HTTPS port in front of the service. The API door ends the handshake of any caller without the client certificate.
class HttpsDoor {
 public:
  HttpsDoor(Door door, int port, Service& service, const Certificates& certificates);
  ~HttpsDoor();

  std::string Url() const;

 private:
  class Protocol;

  std::unique_ptr<Protocol> _protocol;
  std::unique_ptr<Listener> _listener;
};

}  // namespace lark::backend
