#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <thread>

#include "backend/handles.h"

namespace lark::backend {

// Accepts connections on 127.0.0.1 and serves each on a thread of its own. Destroying it shuts the sockets down, which
// wakes every thread that waits on one, so it stops at once however many clients keep a connection alive.
class Listener {
 public:
  // Port 0 takes any free one. `serve` is given a connected socket, and must not close it.
  Listener(int port, std::function<void(int socket)> serve);
  ~Listener();

  int Port() const { return _port; }

 private:
  struct Connection {
    Descriptor socket;
    std::atomic<bool> finished = false;
    std::jthread thread;
  };

  void Accept(const std::stop_token& stop);

  Descriptor _socket;
  int _port = 0;
  std::function<void(int socket)> _serve;
  std::list<Connection> _connections;  // belongs to the accepting thread while that runs
  std::jthread _acceptor;
};

}  // namespace lark::backend
