#pragma once

#include <map>
#include <memory>

#include "platform/desktop/stand_in.h"
#include "platform/http.h"

namespace lark::platform {

// HTTPS through libcurl's multi interface, moved along at the start of each frame: there is no thread.
// Script: "offline", "reachable", "lock_step", "holding", "delays" ({"part of an address": seconds}).
class DesktopHttp final : public HttpClient, public StandIn {
 public:
  explicit DesktopHttp(bool driven);
  ~DesktopHttp() override;

  Answer<HttpResponse> Send(HttpRequest request) override;
  bool IsReachable() const override { return reachable && !offline; }
  bool HasRequestsInFlight() const { return !_transfers.empty(); }

  void EndRun(bool killed) override;
  void BeginFrame() override;
  // Transfers move on only in frames.
  Due NextDue() const override { return _transfers.empty() ? Due::Never() : Due::NextFrame(); }
  void Script(ScriptKeys& keys) override;
  Json Report() override;

  // No network: the device says so and every request fails.
  bool offline = false;
  // Only what the device says.
  bool reachable = true;
  // A frame waits for the requests in flight, so each is answered in the frame after it was sent. Switch it off for a
  // server that really is slow; on a driven desktop, time-outs then count frames too.
  bool lockStep;
  // A server far away, as on a player's machine: requests are made and queued but wait, unsent, until it is switched
  // off; then they go in the order they were made. Their time runs meanwhile.
  bool holding = false;
  // A slow server without the wait: an answer from a matching address is held for that many seconds' worth of frames,
  // or until the request's time is up.
  std::map<std::string, float> delays;

 private:
  class Transfer;
  struct MultiCloser {
    void operator()(void* multi) const;
  };

  void Start(Transfer& transfer);
  void Pump();

  const bool _driven;
  std::unique_ptr<void, MultiCloser> _multi;
  std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace lark::platform
