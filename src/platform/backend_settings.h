#pragma once

#include <string>

#include "platform/http.h"
#include "platform/services.h"

namespace lark::platform {

// Where the game's servers are, and how it proves itself to them. Addresses are "https://" and a host, with no slash
// at the end.
struct BackendSettings {
  std::string apiUrl;
  std::string liveOpsUrl;
  std::string contentUrl;
  std::string timeUrl = {};  // Any server that dates its answers.
  TlsSettings tls;

  // For content and for upload addresses, which are not shown the client certificate.
  TlsSettings AnonymousTls() const { return {.caFile = tls.caFile}; }
};

inline const BackendSettings& Backend() { return Services::Get<BackendSettings>(); }

}  // namespace lark::platform
