#include "backend/local_backend.h"

namespace lark::backend {

LocalBackend::LocalBackend(const ServiceOptions& options, int apiPort, int publicPort)
    : _service(options),
      _certificates(Certificates::Ensure(options.folder / "certificates")),
      _public(Door::Public, publicPort, _service, _certificates),
      _api(Door::Api, apiPort, _service, _certificates) {
  _service.SetPublicUrl(_public.Url());
}

}  // namespace lark::backend
