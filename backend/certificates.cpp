/*
 * Keeps a set of TLS credentials in a folder usable, replacing it only when it fails inspection.
 * Ensure works under a lock: IsSound decides whether the files on disk may stay, IsReadable
 * whether the old ones count as damaged, and Generate then issues three identities and rewrites
 * every file. The files depend on one another, since the authority's certificate verifies the
 * other two and the stored password opens the client container.
 */
#include "backend/certificates.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include "backend/handles.h"
#include "backend/secrets.h"

namespace lark::backend {
namespace {

namespace fs = std::filesystem;
using Bio = Handle<BIO, BIO_free>;
using Key = Handle<EVP_PKEY, EVP_PKEY_free>;
using Certificate = Handle<X509, X509_free>;
using Container = Handle<PKCS12, PKCS12_free>;

// A lifetime must exceed this, or each Ensure would find the last set already due and make
// another.
constexpr std::chrono::seconds kRenewBefore = std::chrono::days(30);
constexpr std::chrono::seconds kClockSlack = std::chrono::days(1);
constexpr std::size_t kPasswordLength = 16;
// Stretching protects guessable passwords. This one is random, and the client opens the container per connection.
constexpr int kPasswordIterations = 1;
// main.cpp spells this name out again in the settings it prints, so the two must change together.
constexpr const char* kPasswordFile = "client.password";

struct Identity {
  Key key;
  Certificate certificate;
};

struct Extension {
  int id;
  const char* value;
};

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("Cannot make the local certificates: " + what);
}

// Self-signed when there is no issuer.
Identity Issue(const char* name, const Identity* issuer, std::chrono::seconds lifetime,
               std::initializer_list<Extension> extensions) {
  Identity made{Key(EVP_EC_gen("P-256")), Certificate(X509_new())};
  Check(made.key && made.certificate, "no key");
  const Identity& signer = issuer ? *issuer : made;
  X509* certificate = made.certificate.get();

  // A renewed set must not share its names with the old one, which a running client may still hold.
  const std::string commonName = std::string(name) + " " + RandomToken(8);
  X509_set_version(certificate, X509_VERSION_3);
  // Setting the lowest bit keeps the serial number from being zero: a hash of 0 becomes 1, and 6
  // becomes 7.
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), std::hash<std::string>{}(commonName) | 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -kClockSlack.count());
  X509_gmtime_adj(X509_getm_notAfter(certificate), lifetime.count());
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // The subject must be filled in by now, because a self-signed certificate copies its issuer name
  // from its own subject.
  X509_set_issuer_name(certificate, X509_get_subject_name(signer.certificate.get()));
  X509_set_pubkey(certificate, made.key.get());

  X509V3_CTX context{};
  X509V3_set_ctx(&context, signer.certificate.get(), certificate, nullptr, nullptr, 0);
  for (const auto& [id, value] : extensions) {
    const Handle<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, id, value));
    Check(extension && X509_add_ext(certificate, extension.get(), -1), value);
  }
  // Signing comes last, since the signature covers the names, dates, key and extensions set above.
  Check(X509_sign(certificate, signer.key.get(), EVP_sha256()) > 0, "signing failed");
  return made;
}

template <typename Write>
void WritePrivate(const fs::path& path, Write write) {
  // `open` applies its mode only to a file that it creates, so an old file left in place would
  // keep its own permissions.
  fs::remove(path);
  const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
  Check(file.IsOpen(), path.string());
  const Bio out(BIO_new_fd(file.Get(), BIO_NOCLOSE));
  Check(out && write(out.get()), path.string());
}

// The authority's key ends with this call, so no certificate can be renewed alone: all three are
// issued together.
void Generate(Certificates& set, std::chrono::seconds lifetime) {
  const Identity authority =
      Issue("Gridlark local authority", nullptr, lifetime,
            {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"}, {NID_key_usage, "critical,keyCertSign"}});
  const Identity server = Issue("Gridlark local backend", &authority, lifetime,
                                {{NID_ext_key_usage, "serverAuth"}, {NID_subject_alt_name, "IP:127.0.0.1"}});
  const Identity client = Issue("Gridlark client", &authority, lifetime, {{NID_ext_key_usage, "clientAuth"}});

  set.clientPassword = RandomToken(kPasswordLength);
  const Container container(PKCS12_create(set.clientPassword.c_str(), "client", client.key.get(),
                                          client.certificate.get(), nullptr, 0, 0, kPasswordIterations,
                                          kPasswordIterations, 0));
  Check(container != nullptr, "no container");

  // If writing stops partway, the next IsSound refuses the mixture: an old server certificate does
  // not verify under the new authority, and a new container does not open with the old password.
  WritePrivate(set.authority, [&](BIO* out) { return PEM_write_bio_X509(out, authority.certificate.get()); });
  WritePrivate(set.server, [&](BIO* out) {
    return PEM_write_bio_X509(out, server.certificate.get()) &&
           PEM_write_bio_PrivateKey(out, server.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  WritePrivate(set.client, [&](BIO* out) { return i2d_PKCS12_bio(out, container.get()); });
  WritePrivate(set.client.parent_path() / kPasswordFile,
               [&](BIO* out) { return BIO_puts(out, set.clientPassword.c_str()) > 0; });
}

Identity ReadPem(const fs::path& path) {
  const Bio in(BIO_new_file(path.c_str(), "rb"));
  if (!in) return {};
  // Read before the braces below because Identity lists its key first, and a search for the key
  // would skip past the certificate that precedes it in the file.
  Certificate certificate(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr));
  return {Key(PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr)), std::move(certificate)};
}

Identity ReadContainer(const fs::path& path, const std::string& password) {
  const Bio in(BIO_new_file(path.c_str(), "rb"));
  const Container container(in ? d2i_PKCS12_bio(in.get(), nullptr) : nullptr);
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  if (container) PKCS12_parse(container.get(), password.c_str(), &key, &certificate, nullptr);
  return {Key(key), Certificate(certificate)};
}

// Asks only whether the parts parse, not about dates or signatures, so a set that merely ran out
// is not reported as damaged.
bool IsReadable(const Certificates& set) {
  const bool readable = ReadPem(set.authority).certificate && ReadPem(set.server).key &&
                        ReadContainer(set.client, set.clientPassword).key;
  ERR_clear_error();
  return readable;
}

bool IsSound(const Certificates& set) {
  const Identity authority = ReadPem(set.authority);
  const auto holds = [&](const Identity& identity) {
    // With a lifetime of 365 days, day 300 gives 330 and the certificate stays; day 340 gives 370
    // and it is refused. The comparisons below return 0 for a time they cannot read, which is
    // refused too.
    std::time_t renewal = std::time(nullptr) + kRenewBefore.count();
    X509* certificate = identity.certificate.get();
    return certificate && identity.key && X509_check_private_key(certificate, identity.key.get()) == 1 &&
           X509_verify(certificate, X509_get0_pubkey(authority.certificate.get())) == 1 &&
           X509_cmp_current_time(X509_get0_notBefore(certificate)) < 0 &&
           X509_cmp_time(X509_get0_notAfter(certificate), &renewal) > 0;
  };
  const bool sound =
      authority.certificate && holds(ReadPem(set.server)) && holds(ReadContainer(set.client, set.clientPassword));
  ERR_clear_error();
  return sound;
}

}  // namespace

Certificates Certificates::Ensure(const fs::path& folder, std::chrono::days lifetime) {
  fs::create_directories(folder);
  // Two games starting at once must not mix their sets.
  const Descriptor lock(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The lock lasts until `lock` is closed on leaving, by return or exception. A second caller
  // waits here, then finds the first one's set and keeps it.
  Check(lock.IsOpen() && flock(lock.Get(), LOCK_EX) == 0, folder.string());

  Certificates set{folder / "authority.pem", folder / "server.pem", folder / "client.p12", ""};
  std::ifstream(folder / kPasswordFile) >> set.clientPassword;
  if (IsSound(set)) return set;
  // Judged before Generate overwrites the evidence. Without an authority file this counts as a
  // first run, not as damage.
  set.wereDamaged = fs::exists(set.authority) && !IsReadable(set);
  fs::permissions(folder, fs::perms::owner_all);
  Generate(set, lifetime);
  return set;
}

}  // namespace lark::backend
