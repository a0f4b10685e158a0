#include "backend/local_backend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pkcs12.h>

#include "backend/handles.h"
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
  SSL_CTX_use_cert_and_key(client->ssl_context(), certificate, key, nullptr, 1);
  EVP_PKEY_free(key);
  X509_free(certificate);
  return client;
}

TEST(LocalBackend, OnlyItsOwnClientCertificateOpensTheApi) {
  const test::TempFolder folder;
  LocalBackend backend({.folder = folder.Path(), .forTesting = true});
  backend.GetService().Publish("file", "content");
  const Certificates stranger = Certificates::Ensure(folder.Path() / "stranger");

  EXPECT_FALSE(Connect(backend, backend.ApiUrl(), nullptr)->Get("/api/v1/location"));
  EXPECT_FALSE(Connect(backend, backend.ApiUrl(), &stranger)->Get("/api/v1/location"));
  EXPECT_TRUE(backend.GetService().Requests().empty());

  const auto client = Connect(backend, backend.ApiUrl(), &backend.GetCertificates());
  const auto oversized = client->Post("/api/v1/event", std::string(2 * Service::kMaxApiBody, ' '), "application/json");
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);
  const auto content = Connect(backend, backend.ContentUrl(), nullptr)->Get("/file");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->body, "content");
}

TEST(LocalBackend, StopsAtOnceUnderIdleAndDelayedConnections) {
  const test::TempFolder folder;
  std::optional<LocalBackend> backend(std::in_place, ServiceOptions{.folder = folder.Path(), .forTesting = true});
  const auto idle = Connect(*backend, backend->ApiUrl(), &backend->GetCertificates());
  const auto waiting = Connect(*backend, backend->ApiUrl(), &backend->GetCertificates());
  ASSERT_TRUE(idle->Get("/api/v1/location"));
  backend->GetService().Edit([](Script& script) { script.faults[Endpoint::Location].delay = 60; });
  const std::jthread caller([&] { EXPECT_FALSE(waiting->Get("/api/v1/location")); });
  while (backend->GetService().Requests().size() < 2) std::this_thread::yield();

  const auto start = std::chrono::steady_clock::now();
  backend.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(LocalBackend, CertificatesArePrivateAndKeptUntilTheyAgeOrBreak) {
  const test::TempFolder temp;
  const fs::path folder = temp.Path() / "certificates";
  const std::string ageing = Certificates::Ensure(folder, std::chrono::days(10)).clientPassword;
  const Certificates renewed = Certificates::Ensure(folder);
  EXPECT_NE(renewed.clientPassword, ageing);
  EXPECT_EQ(Certificates::Ensure(folder).clientPassword, renewed.clientPassword);
  for (const auto& file : fs::directory_iterator(folder)) {
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
  }

  fs::resize_file(renewed.server, 100);
  EXPECT_NE(Certificates::Ensure(folder).clientPassword, renewed.clientPassword);
}

}  // namespace
}  // namespace lark::backend
