/*
 * Runs the backend on loopback sockets and checks that stalled or foreign clients do not block it,
 * that it shuts down promptly, and that its certificate files are private and renewed when needed.
 * Requests go through Connect, a full HTTPS client, while Squat opens raw connections that stay
 * silent or are fed by hand. The servers work in a temporary folder declared before them, so the
 * folder outlives them. Several checks measure real elapsed time, so a slow machine eats into
 * their margins.
 */
#include "backend/local_backend.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pkcs12.h>
#include <poll.h>
#include <sys/socket.h>

#include "backend/handles.h"
#include "backend/https_door.h"
#include "support/temp_folder.h"

namespace lark::backend {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A client that trusts `backend` and offers the certificate of `identity`, if any.
std::unique_ptr<httplib::Client> Connect(const LocalBackend& backend, const std::string& url,
                                         const Certificates* identity) {
  auto client = std::make_unique<httplib::Client>(url);
  client->set_ca_cert_path(backend.GetCertificates().authority);
  client->set_keep_alive(true);
  if (!identity) return client;
  const Handle<BIO, BIO_free> file(BIO_new_file(identity->client.c_str(), "rb"));
  const Handle<PKCS12, PKCS12_free> container(d2i_PKCS12_bio(file.get(), nullptr));
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  EXPECT_TRUE(PKCS12_parse(container.get(), identity->clientPassword.c_str(), &key, &certificate, nullptr));
  // The final 1 lets this pair replace one already set. The context takes its own references, so
  // the two frees below give up just those that PKCS12_parse handed out.
  SSL_CTX_use_cert_and_key(client->ssl_context(), certificate, key, nullptr, 1);
  EVP_PKEY_free(key);
  X509_free(certificate);
  return client;
}

using Context = Handle<SSL_CTX, SSL_CTX_free>;
using Session = Handle<SSL, SSL_free>;

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// A failed connect is reported without ending the test, and the descriptor is returned all the
// same.
Descriptor Dial(int port) {
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return socket;
}

// A connection that someone else's process holds open: plain TCP, or with the handshake done, and then silent.
struct Squatter {
  // Declared before the session and so destroyed after it. The session still refers to this
  // descriptor but does not own it, as SSL_set_fd leaves closing it to the caller.
  Descriptor socket;
  Session session;
};

Squatter Squat(int port, SSL_CTX* tls) {
  Squatter squatter{Dial(port), nullptr};
  if (tls) {
    squatter.session.reset(SSL_new(tls));
    SSL_set_fd(squatter.session.get(), squatter.socket.Get());
    EXPECT_EQ(SSL_connect(squatter.session.get()), 1);
  }
  return squatter;
}

Context ClientContext() {
  Context tls(SSL_CTX_new(TLS_client_method()));
  // The squatters do not check the server, so their handshake needs no authority file.
  SSL_CTX_set_verify(tls.get(), SSL_VERIFY_NONE, nullptr);
  return tls;
}

// The first flight of a TLS client, to be sent by hand.
std::string ClientHello(SSL_CTX* tls) {
  const Session session(SSL_new(tls));
  BIO* out = BIO_new(BIO_s_mem());
  SSL_set_bio(session.get(), BIO_new(BIO_s_mem()), out);
  // The input BIO is empty, so this cannot complete the handshake, but it leaves the first message
  // in the output BIO. The session owns both BIOs, so the bytes must be copied out before it is
  // destroyed.
  SSL_connect(session.get());
  std::string bytes(BIO_ctrl_pending(out), '\0');
  BIO_read(out, bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

TEST(LocalBackend, TwoHundredIdleConnectionsKeepNoClientOut) {
  const test::TempFolder folder;
  LocalBackend backend({.folder = folder.Path(), .forTesting = true});
  backend.GetService().Publish("file", "content");
  const Context tls = ClientContext();
  struct Case {
    std::string url;
    std::string path;
    const Certificates* identity;
    SSL_CTX* squatterTls;
  };
  const Case cases[] = {
      {backend.ApiUrl(), "/api/v1/location", &backend.GetCertificates(), nullptr},
      {backend.ContentUrl(), "/file", nullptr, nullptr},
      {backend.ContentUrl(), "/file", nullptr, tls.get()},
  };
  // The game's own connection, made before the others came, is kept.
  const auto game = Connect(backend, backend.ApiUrl(), &backend.GetCertificates());
  // Counts the sockets that the game's client opens. The callback is set before the first request,
  // so that connection counts as 1, and a total still at 1 after the loop means the client did not
  // have to reconnect.
  int gameConnections = 0;
  game->set_socket_options([&](int) { ++gameConnections; });
  ASSERT_TRUE(game->Get("/api/v1/location"));
  for (const Case& test : cases) {
    std::vector<Squatter> squatters;
    // The vector holds the 200 connections open until the end of this pass, so both requests below
    // are made while they are still there.
    for (int i = 0; i < 200; ++i) squatters.push_back(Squat(PortOf(test.url), test.squatterTls));
    const auto start = std::chrono::steady_clock::now();
    const auto answer = Connect(backend, test.url, test.identity)->Get(test.path);
    EXPECT_TRUE(answer) << test.url << " " << (test.squatterTls ? "TLS" : "TCP");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_TRUE(game->Get("/api/v1/location"));
  }
  EXPECT_EQ(gameConnections, 1);
}

// Each limit is for a whole step, so a client that sends a byte now and then is dropped all the same.
TEST(HttpsDoor, DropsAClientThatKeepsItWaitingPastADeadline) {
  const test::TempFolder folder;
  Service service({.folder = folder.Path(), .forTesting = true});
  const Certificates certificates = Certificates::Ensure(folder.Path() / "certificates");
  // With the four limits equal, the same bound of 1500 ms fits each case, whichever step the
  // client stalls in.
  const Deadlines deadlines{.handshake = 600ms, .request = 600ms, .answer = 600ms, .idle = 600ms};
  const HttpsDoor door(Door::Public, 0, service, certificates, deadlines);
  const Context tls = ClientContext();
  // The padding makes the request 244 bytes long. At one byte per pass of up to 50 ms, sending it
  // whole would take about 12 seconds, far beyond the 3 seconds that the loop allows.
  const std::string request = "GET /file HTTP/1.1\r\nHost: h\r\nX-Padding: " + std::string(200, 'x') + "\r\n\r\n";
  struct Case {
    const char* name;
    bool handshake;
    std::string trickle;
  };
  const Case cases[] = {
      {"silent before the handshake", false, ""},
      {"trickling the handshake", false, ClientHello(tls.get())},
      {"silent after the handshake", true, ""},
      {"trickling a request", true, request},
  };
  for (const Case& test : cases) {
    const Squatter client = Squat(PortOf(door.Url()), test.handshake ? tls.get() : nullptr);
    const auto start = std::chrono::steady_clock::now();
    bool dropped = false;
    for (std::size_t sent = 0; !dropped && std::chrono::steady_clock::now() - start < 3s; ++sent) {
      if (sent < test.trickle.size()) {
        const char byte = test.trickle[sent];
        if (test.handshake) {
          SSL_write(client.session.get(), &byte, 1);
        } else {
          // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
          // could end the test program.
          send(client.socket.Get(), &byte, 1, MSG_NOSIGNAL);
        }
      }
      pollfd watched{.fd = client.socket.Get(), .events = POLLIN, .revents = 0};
      dropped = poll(&watched, 1, 50) > 0;
    }
    EXPECT_TRUE(dropped) << test.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms) << test.name;
  }
}

TEST(LocalBackend, OnlyItsOwnClientCertificateOpensTheApi) {
  const test::TempFolder folder;
  LocalBackend backend({.folder = folder.Path(), .forTesting = true});
  backend.GetService().Publish("file", "content");
  const Certificates stranger = Certificates::Ensure(folder.Path() / "stranger");

  EXPECT_FALSE(Connect(backend, backend.ApiUrl(), nullptr)->Get("/api/v1/location"));
  // Connect trusts the backend's authority even here, so the stranger's failure does not come from
  // doubting the server.
  EXPECT_FALSE(Connect(backend, backend.ApiUrl(), &stranger)->Get("/api/v1/location"));
  // Neither refused client got as far as a recorded request.
  EXPECT_TRUE(backend.GetService().Requests().empty());

  const auto client = Connect(backend, backend.ApiUrl(), &backend.GetCertificates());
  // The certificate is right this time, so the client gets an HTTP answer about the size of its
  // body and not a failed connection.
  const auto oversized = client->Post("/api/v1/event", std::string(2 * Service::kMaxApiBody, ' '), "application/json");
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);
  const auto content = Connect(backend, backend.ContentUrl(), nullptr)->Get("/file");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->body, "content");
}

TEST(LocalBackend, StopsAtOnceUnderIdleAndDelayedConnections) {
  const test::TempFolder folder;
  // An optional lets the test destroy the backend at a chosen moment while both clients still
  // exist.
  std::optional<LocalBackend> backend(std::in_place, ServiceOptions{.folder = folder.Path(), .forTesting = true});
  const auto idle = Connect(*backend, backend->ApiUrl(), &backend->GetCertificates());
  const auto waiting = Connect(*backend, backend->ApiUrl(), &backend->GetCertificates());
  ASSERT_TRUE(idle->Get("/api/v1/location"));
  // Set after the idle client's request, so the delay affects just the waiting one.
  backend->GetService().Edit([](Script& script) { script.faults[Endpoint::Location].delay = 60; });
  const std::jthread caller([&] { EXPECT_FALSE(waiting->Get("/api/v1/location")); });
  while (backend->GetService().Requests().size() < 2) std::this_thread::yield();

  // The loop above has seen two recorded requests, the idle client's and the delayed one, so the
  // second is under way when the backend is destroyed. Its Get must then fail, which lets the
  // caller thread be joined.
  const auto start = std::chrono::steady_clock::now();
  backend.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(LocalBackend, CertificatesArePrivateAndKeptUntilTheyAgeOrBreak) {
  const test::TempFolder temp;
  const fs::path folder = temp.Path() / "certificates";
  const std::string ageing = Certificates::Ensure(folder, std::chrono::days(10)).clientPassword;
  const Certificates renewed = Certificates::Ensure(folder);
  // The password serves as the mark of a set of certificates: a changed one shows that Ensure made
  // a new set, an equal one that it kept the old. Ten days is short enough to be replaced at the
  // next call.
  EXPECT_NE(renewed.clientPassword, ageing);
  EXPECT_EQ(Certificates::Ensure(folder).clientPassword, renewed.clientPassword);
  for (const auto& file : fs::directory_iterator(folder)) {
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
  }

  // Cutting the server file to 100 bytes breaks it, and the client password changes too, so the
  // repair is not confined to the broken file.
  fs::resize_file(renewed.server, 100);
  EXPECT_NE(Certificates::Ensure(folder).clientPassword, renewed.clientPassword);
}

}  // namespace
}  // namespace lark::backend
