/*
 * Assembles the service, its certificates and its two HTTPS doors, and collects start-up problems
 * from the store and the certificates.
 */
#include "backend/local_backend.h"

namespace lark::backend {

LocalBackend::LocalBackend(const ServiceOptions& options, int apiPort, int publicPort)
    : _service(options),
      _certificates(Certificates::Ensure(options.folder / "certificates")),
      _public(Door::Public, publicPort, _service, _certificates),
      _api(Door::Api, apiPort, _service, _certificates) {
  // With port 0 the system picks the port, so the address is known only once the door is
  // listening.
  _service.SetPublicUrl(_public.Url());
}

std::vector<std::string> LocalBackend::Troubles() {
  std::vector<std::string> troubles;
  _service.WithStore([&](Store& store) {
    if (!store.Trouble().empty()) troubles.push_back(store.Trouble());
  });
  if (_certificates.wereDamaged) troubles.push_back("The local certificates were damaged and are made anew");
  return troubles;
}

}  // namespace lark::backend
