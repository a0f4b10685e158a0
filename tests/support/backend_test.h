/*
 * Gives a test control over the server side: it can make an endpoint fail, clear the faults, and
 * run an asynchronous call to its end by stepping frames.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "app/backend_host.h"
#include "backend/service.h"
#include "engine/core/task.h"
#include "support/platform_test.h"

namespace lark::test {

// A PlatformTest with the local backend behind it.
class BackendTest : public PlatformTest {
 protected:
  using Endpoint = backend::Endpoint;

  void Break(Endpoint endpoint, backend::Fault fault) {
    server.Edit([&](backend::Script& script) { script.faults[endpoint] = fault; });
  }
  void Heal() {
    server.Edit([](backend::Script& script) { script.faults.clear(); });
  }

  // Steps until the call has ended.
  template <class T>
  T Await(Async<T> call) {
    constexpr int kFrameLimit = 3600;
    // A call without a result stores true here, so that one optional tells for both kinds whether
    // the call has ended.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    const Object owner;
    Routines::Start(owner, [&]() -> Task {
      if constexpr (std::is_void_v<T>) {
        co_await call;
        result = true;
      } else {
        result.emplace(co_await call);
      }
    });
    for (int frame = 0; !result && frame < kFrameLimit; ++frame) Step();
    // Throws std::bad_optional_access if the call is still running after 3600 frames.
    return static_cast<T>(result.value());
  }

  app::BackendHost& host = app::BackendHost::Of(desktop);
  // Declared after host, which it is made from.
  backend::Service& server = host.Service();
};

}  // namespace lark::test
