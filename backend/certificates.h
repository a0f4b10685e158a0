#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace lark::backend {

// The private chain of trust between the game and its local backend: an authority, a server certificate for
// 127.0.0.1 and a client certificate. The authority's key is thrown away once it has signed those two, so trusting
// it means trusting nothing else.
struct Certificates {
  std::filesystem::path authority;  // PEM
  std::filesystem::path server;     // PEM, certificate and key
  std::filesystem::path client;     // PKCS#12
  std::string clientPassword;       // also in the file "client.password"
  bool wereDamaged = false;         // these replace a set that could not be read

  // The set in `folder`, made anew when it is missing, damaged or within a month of its end. The folder and its
  // files are readable by the user alone.
  static Certificates Ensure(const std::filesystem::path& folder, std::chrono::days lifetime = std::chrono::days(365));
};

}  // namespace lark::backend
