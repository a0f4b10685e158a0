#include "backend/https_door.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>

#include "backend/certificates.h"
#include "backend/listener.h"
#include "backend/service.h"

namespace lark::backend {
namespace {

using Context = Handle<SSL_CTX, SSL_CTX_free>;
using Session = Handle<SSL, SSL_free>;

constexpr std::size_t kMaxHeaderBytes = 32 << 10;
constexpr timeval kStallLimit{.tv_sec = 10, .tv_usec = 0};
constexpr int kIdleMilliseconds = 10 * 60 * 1000;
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

// Closing a socket with unread input resets it, and the client would lose the refusal that it was just sent.
void Linger(int socket) {
  shutdown(socket, SHUT_WR);
  const auto end = std::chrono::steady_clock::now() + kLinger;
  std::array<char, 16384> ignored;
  while (std::chrono::steady_clock::now() < end && recv(socket, ignored.data(), ignored.size(), 0) > 0) {
  }
}

// One request's view of a TLS connection. The parser would read headers and chunks without end, so the stream runs dry
// after `budget` bytes.
class RequestStream : public httplib::Stream {
 public:
  RequestStream(SSL& session, std::size_t budget) : _session(session), _budget(budget) {}

  void Allow(std::size_t bytes) { _budget += bytes; }
  void Mute() { _muted = true; }

  ssize_t read(char* bytes, std::size_t size) override {
    if (_budget == 0) return -1;
    std::size_t count = 0;
    if (SSL_read_ex(&_session, bytes, std::min(size, _budget), &count) != 1) return -1;
    _budget -= count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, std::size_t size) override {
    std::size_t count = 0;
    return !_muted && SSL_write_ex(&_session, bytes, size, &count) == 1 ? static_cast<ssize_t>(count) : -1;
  }

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  void get_remote_ip_and_port(std::string&, int&) const override {}
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return SSL_get_fd(&_session); }

 private:
  SSL& _session;
  std::size_t _budget;
  bool _muted = false;
};

// HTTP on one connection. The library parses and writes; its own connection loop is not used, because that polls idle
// connections a hundred times a second and cannot be stopped before they time out.
class Conversation : private httplib::Server {
 public:
  Conversation(Door door, Service& service, SSL& session)
      : _door(door),
        _service(service),
        _session(session),
        _maxBody(door == Door::Api ? Service::kMaxApiBody : Service::kMaxUploadBody) {
    const auto answer = [this](const httplib::Request& in, httplib::Response& out) { Answer(in, out); };
    Get(".*", answer).Post(".*", answer).Put(".*", answer);
    set_payload_max_length(_maxBody);
    set_keep_alive_max_count(std::numeric_limits<int>::max());
    set_keep_alive_timeout(kIdleMilliseconds / 1000);
  }

  // False when the connection cannot carry another request.
  bool ServeRequest() {
    RequestStream stream(_session, kMaxHeaderBytes);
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
    const Response response = _service.Handle({_door, in.method, in.target, in.body});
    const bool abandoned =
        response.delay > 0 && WaitFor(_stream->socket(), POLLRDHUP, static_cast<int>(response.delay * 1000));
    if (response.drop || abandoned) return _stream->Mute();
    out.status = response.status;
    out.set_content(response.body, response.contentType);
    _answered = true;
  }

  Door _door;
  Service& _service;
  SSL& _session;
  std::size_t _maxBody;
  RequestStream* _stream = nullptr;
  bool _answered = false;
};

}  // namespace

class HttpsDoor::Protocol {
 public:
  Protocol(Door door, Service& service, const Certificates& certificates)
      : _door(door), _service(service), _context(MakeContext(door, certificates)) {
    // A write to a connection that the client has closed must fail, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
  }

  void Serve(int socket) const {
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kStallLimit, sizeof kStallLimit);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kStallLimit, sizeof kStallLimit);
    const Session session(SSL_new(_context.get()));
    if (session && SSL_set_fd(session.get(), socket) == 1 && SSL_accept(session.get()) == 1) {
      Conversation conversation(_door, _service, *session);
      while ((SSL_has_pending(session.get()) || WaitFor(socket, POLLIN, kIdleMilliseconds)) &&
             conversation.ServeRequest()) {
      }
      SSL_shutdown(session.get());
    }
    Linger(socket);
  }

 private:
  Door _door;
  Service& _service;
  Context _context;
};

HttpsDoor::HttpsDoor(Door door, int port, Service& service, const Certificates& certificates)
    : _protocol(std::make_unique<Protocol>(door, service, certificates)),
      _listener(std::make_unique<Listener>(port, [this](int socket) { _protocol->Serve(socket); })) {}

HttpsDoor::~HttpsDoor() = default;

std::string HttpsDoor::Url() const { return "https://127.0.0.1:" + std::to_string(_listener->Port()); }

}  // namespace lark::backend
