#include "backend/https_door.h"

#include <fcntl.h>
#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <climits>

#include "backend/certificates.h"
#include "backend/listener.h"
#include "backend/service.h"

namespace lark::backend {
namespace {

using Context = Handle<SSL_CTX, SSL_CTX_free>;
using Session = Handle<SSL, SSL_free>;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxHeaderBytes = 32 << 10;
constexpr std::chrono::seconds kLinger{1};

Context MakeContext(Door door, const Certificates& certificates) {
  Context context(SSL_CTX_new(TLS_server_method()));
  SSL_CTX* tls = context.get();
  bool ok = tls && SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION) &&
            SSL_CTX_use_certificate_file(tls, certificates.server.c_str(), SSL_FILETYPE_PEM) == 1 &&
            SSL_CTX_use_PrivateKey_file(tls, certificates.server.c_str(), SSL_FILETYPE_PEM) == 1;
  if (ok && door == Door::Api) {
    ok = SSL_CTX_load_verify_file(tls, certificates.authority.c_str()) == 1;
    SSL_CTX_set_verify(tls, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
  }
  if (!ok) throw std::runtime_error("Cannot load the server's certificate");
  // Connections are kept alive, so nothing is gained by resuming sessions.
  SSL_CTX_set_session_cache_mode(tls, SSL_SESS_CACHE_OFF);
  SSL_CTX_set_options(tls, SSL_OP_NO_TICKET);
  SSL_CTX_set_num_tickets(tls, 0);
  return context;
}

bool WaitFor(int socket, short events, int milliseconds) {
  pollfd watched{.fd = socket, .events = events, .revents = 0};
  return poll(&watched, 1, milliseconds) > 0;
}

// False when the time is up first. A socket that has been shut down is ready at once.
bool WaitUntil(int socket, short events, Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 && WaitFor(socket, events, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
}

// Runs a call of the TLS library on the connection's non-blocking socket until it succeeds, fails or the deadline
// passes, waiting for the socket as the library asks.
template <class Call>
bool Complete(SSL& session, Clock::time_point deadline, const Call& call) {
  while (true) {
    ERR_clear_error();
    const int result = call();
    if (result == 1) return true;
    const int error = SSL_get_error(&session, result);
    const short wanted = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
    if (wanted == 0 || !WaitUntil(SSL_get_fd(&session), wanted, deadline)) return false;
  }
}

// Closing a socket with unread input resets it, and the client would lose the refusal that it was just sent.
void Linger(int socket) {
  shutdown(socket, SHUT_WR);
  const auto end = Clock::now() + kLinger;
  std::array<char, 16384> ignored;
  while (WaitUntil(socket, POLLIN, end) && recv(socket, ignored.data(), ignored.size(), 0) > 0) {
  }
}

// One request's view of a TLS connection. The parser would read headers and chunks without end, so the stream runs dry
// after `budget` bytes, and at its deadline.
class RequestStream : public httplib::Stream {
 public:
  RequestStream(SSL& session, std::size_t budget, Clock::time_point deadline)
      : _session(session), _budget(budget), _deadline(deadline) {}

  void Allow(std::size_t bytes) { _budget += bytes; }
  void Mute() { _muted = true; }
  void SetDeadline(Clock::time_point deadline) { _deadline = deadline; }

  ssize_t read(char* bytes, std::size_t size) override {
    if (_budget == 0) return -1;
    std::size_t count = 0;
    if (!Complete(_session, _deadline,
                  [&] { return SSL_read_ex(&_session, bytes, std::min(size, _budget), &count); })) {
      return -1;
    }
    _budget -= count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, std::size_t size) override {
    std::size_t count = 0;
    const bool written =
        !_muted && Complete(_session, _deadline, [&] { return SSL_write_ex(&_session, bytes, size, &count); });
    return written ? static_cast<ssize_t>(count) : -1;
  }

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  void get_remote_ip_and_port(std::string&, int&) const override {}
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return SSL_get_fd(&_session); }

 private:
  SSL& _session;
  std::size_t _budget;
  Clock::time_point _deadline;
  bool _muted = false;
};

// HTTP on one connection. The library parses and writes; its own connection loop is not used, because that polls idle
// connections a hundred times a second and cannot be stopped before they time out.
class Conversation : private httplib::Server {
 public:
  Conversation(Door door, Service& service, SSL& session, Slot& slot, const Deadlines& deadlines)
      : _door(door),
        _service(service),
        _session(session),
        _slot(slot),
        _deadlines(deadlines),
        _maxBody(door == Door::Api ? Service::kMaxApiBody : Service::kMaxUploadBody) {
    const auto answer = [this](const httplib::Request& in, httplib::Response& out) { Answer(in, out); };
    Get(".*", answer).Post(".*", answer).Put(".*", answer);
    set_payload_max_length(_maxBody);
    set_keep_alive_max_count(std::numeric_limits<int>::max());
    set_keep_alive_timeout(static_cast<time_t>(std::chrono::ceil<std::chrono::seconds>(deadlines.idle).count()));
  }

  // False when the connection cannot carry another request.
  bool ServeRequest() {
    RequestStream stream(_session, kMaxHeaderBytes, Clock::now() + _deadlines.request);
    _stream = &stream;
    _answered = false;
    bool closed = false;
    process_request(stream, false, closed, [&](httplib::Request& request) {
      stream.Allow(_maxBody);
      // Bodies are taken and served whole and as they are.
      request.ranges.clear();
      request.headers.erase("Accept-Encoding");
      request.headers.erase("Content-Encoding");
      request.headers.erase("Content-Type");
    });
    // When the parser refused the request itself, part of it is still unread.
    return _answered && !closed;
  }

 private:
  void Answer(const httplib::Request& in, httplib::Response& out) {
    _slot.Work();
    const Response response = _service.Handle({_door, in.method, in.target, in.body});
    const bool abandoned =
        response.delay > 0 && WaitFor(_stream->socket(), POLLRDHUP, static_cast<int>(response.delay * 1000));
    _slot.AwaitClient();
    _stream->SetDeadline(Clock::now() + _deadlines.answer);
    if (response.drop || abandoned) return _stream->Mute();
    out.status = response.status;
    out.set_content(response.body, response.contentType);
    _answered = true;
  }

  Door _door;
  Service& _service;
  SSL& _session;
  Slot& _slot;
  const Deadlines& _deadlines;
  std::size_t _maxBody;
  RequestStream* _stream = nullptr;
  bool _answered = false;
};

}  // namespace

class HttpsDoor::Protocol {
 public:
  Protocol(Door door, Service& service, const Certificates& certificates, Deadlines deadlines)
      : _door(door), _service(service), _context(MakeContext(door, certificates)), _deadlines(deadlines) {
    // A write to a connection that the client has closed must fail, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
  }

  // Every wait on the client has a deadline, and the socket never blocks, so that a client that trickles bytes in
  // cannot stretch one.
  void Serve(int socket, Slot& slot) const {
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    const Session session(SSL_new(_context.get()));
    SSL* tls = session.get();
    if (tls && SSL_set_fd(tls, socket) == 1 &&
        Complete(*tls, Clock::now() + _deadlines.handshake, [&] { return SSL_accept(tls); })) {
      slot.Establish();
      Conversation conversation(_door, _service, *tls, slot, _deadlines);
      while ((SSL_has_pending(tls) || WaitUntil(socket, POLLIN, Clock::now() + _deadlines.idle)) &&
             conversation.ServeRequest()) {
        slot.AwaitClient();
      }
      SSL_shutdown(tls);
    }
    Linger(socket);
  }

 private:
  Door _door;
  Service& _service;
  Context _context;
  Deadlines _deadlines;
};

HttpsDoor::HttpsDoor(Door door, int port, Service& service, const Certificates& certificates, Deadlines deadlines)
    : _protocol(std::make_unique<Protocol>(door, service, certificates, deadlines)),
      _listener(std::make_unique<Listener>(port, [this](int socket, Slot& slot) { _protocol->Serve(socket, slot); })) {}

HttpsDoor::~HttpsDoor() = default;

std::string HttpsDoor::Url() const { return "https://127.0.0.1:" + std::to_string(_listener->Port()); }

}  // namespace lark::backend
