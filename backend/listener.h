#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <thread>

#include "backend/handles.h"

namespace lark::backend {

// What a connection's server tells its listener: whether it now waits for the client or is at work on an answer.
class Slot {
 public:
  // From now on the connection waits for its client: for a handshake, a request, or the client to take an answer.
  void AwaitClient() { _waitingSince = std::chrono::steady_clock::now().time_since_epoch().count(); }
  // The client has sent all that it must, and the server owes it an answer.
  void Work() { _waitingSince = kWorking; }
  // The client has proved itself in a handshake, which a client that only holds a connection open never does.
  void Establish() { _established = true; }

 private:
  friend class Listener;
  static constexpr std::int64_t kWorking = std::numeric_limits<std::int64_t>::max();

  std::atomic<std::int64_t> _waitingSince = std::chrono::steady_clock::now().time_since_epoch().count();
  std::atomic<bool> _established = false;
};

// Accepts connections on 127.0.0.1 and serves each on a thread of its own. When every slot is taken, a new connection
// takes the slot of the one that has kept the server waiting longest, among those still in their handshake if there are
// any, so that clients that hold connections open and send nothing cannot keep others out or break their connections.
// Destroying it shuts the sockets down, which wakes every thread that waits on one, so it stops at once however many
// clients keep a connection alive.
class Listener {
 public:
  static constexpr std::size_t kSlots = 64;

  // Port 0 takes any free one. `serve` is given a connected socket, which it must not close, and the slot to keep
  // informed.
  Listener(int port, std::function<void(int socket, Slot& slot)> serve);
  ~Listener();

  int Port() const { return _port; }

 private:
  struct Connection {
    explicit Connection(Descriptor accepted) : socket(std::move(accepted)) {}

    Descriptor socket;
    Slot slot;
    bool dropped = false;
    std::atomic<bool> finished = false;
    std::jthread thread;
  };

  void Accept(const std::stop_token& stop);
  void MakeRoom();

  Descriptor _socket;
  int _port = 0;
  std::function<void(int socket, Slot& slot)> _serve;
  std::list<Connection> _connections;  // belongs to the accepting thread while that runs
  std::jthread _acceptor;
};

}  // namespace lark::backend
