#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "backend/message.h"

namespace lark::backend {

class Listener;
class Service;
struct Certificates;

// How long a client may keep a connection waiting. A client that trickles its bytes in gains nothing, since each limit
// is for a whole step.
struct Deadlines {
  std::chrono::milliseconds handshake{5000};
  std::chrono::milliseconds request{20000};  // from a request's first byte to its last
  std::chrono::milliseconds answer{20000};   // for the client to take in an answer
  std::chrono::milliseconds idle{120000};  // between requests, a little longer than clients keep a connection for reuse
};

// One HTTPS port in front of the service. The API door ends the handshake of any caller without the client certificate.
class HttpsDoor {
 public:
  HttpsDoor(Door door, int port, Service& service, const Certificates& certificates, Deadlines deadlines = {});
  ~HttpsDoor();

  std::string Url() const;

 private:
  class Protocol;

  std::unique_ptr<Protocol> _protocol;
  std::unique_ptr<Listener> _listener;
};

}  // namespace lark::backend
