#include "backend/listener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

namespace lark::backend {
namespace {

constexpr std::chrono::milliseconds kPauseAfterFailedAccept{10};

void SwitchOn(int socket, int level, int option) {
  const int on = 1;
  setsockopt(socket, level, option, &on, sizeof on);
}

}  // namespace

Listener::Listener(int port, std::function<void(int socket, Slot& slot)> serve)
    : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), _serve(std::move(serve)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;

  if (port != 0) SwitchOn(_socket.Get(), SOL_SOCKET, SO_REUSEADDR);
  if (bind(_socket.Get(), generic, size) != 0 || listen(_socket.Get(), SOMAXCONN) != 0 ||
      getsockname(_socket.Get(), generic, &size) != 0) {
    throw std::system_error(errno, std::generic_category(), "Cannot listen on port " + std::to_string(port));
  }
  _port = ntohs(address.sin_port);
  _acceptor = std::jthread([this](const std::stop_token& stop) { Accept(stop); });
}

Listener::~Listener() {
  _acceptor.request_stop();
  shutdown(_socket.Get(), SHUT_RDWR);
  _acceptor.join();
  for (const Connection& connection : _connections) shutdown(connection.socket.Get(), SHUT_RDWR);
  _connections.clear();
}

void Listener::Accept(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    Descriptor accepted(accept4(_socket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    std::erase_if(_connections, [](const Connection& connection) { return connection.finished.load(); });
    if (!accepted.IsOpen()) {
      if (!stop.stop_requested()) std::this_thread::sleep_for(kPauseAfterFailedAccept);
      continue;
    }
    MakeRoom();

    // Headers and body leave in two writes, and the second would wait 40 ms for the first one's acknowledgement.
    SwitchOn(accepted.Get(), IPPROTO_TCP, TCP_NODELAY);
    Connection& connection = _connections.emplace_back(std::move(accepted));
    connection.thread = std::jthread([this, &connection] {
      _serve(connection.socket.Get(), connection.slot);
      shutdown(connection.socket.Get(), SHUT_RDWR);
      connection.finished = true;
    });
  }
}

// A new connection is never the one turned away: it has had no time to be slow. While every connection is at work on an
// answer, which ends soon, the new one is served beside them.
void Listener::MakeRoom() {
  const auto open =
      std::ranges::count_if(_connections, [](const Connection& connection) { return !connection.dropped; });
  if (static_cast<std::size_t>(open) < kSlots) return;
  Connection* slowest = nullptr;
  std::pair<bool, std::int64_t> longest{true, Slot::kWorking};
  for (Connection& connection : _connections) {
    const std::pair<bool, std::int64_t> waiting{connection.slot._established, connection.slot._waitingSince};
    if (!connection.dropped && waiting.second != Slot::kWorking && waiting < longest) {
      slowest = &connection;
      longest = waiting;
    }
  }
  if (!slowest) return;
  // The thread that serves it wakes, finds the socket closed and ends; the list forgets it once it has.
  slowest->dropped = true;
  shutdown(slowest->socket.Get(), SHUT_RDWR);
}

}  // namespace lark::backend
