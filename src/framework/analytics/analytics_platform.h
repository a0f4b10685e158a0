#pragma once

#include <string>

#include "engine/core/time.h"
#include "framework/analytics/parameters.h"

namespace qlogger {
struct ExceptionInfo;
}

namespace lark::inline framework {

struct BackendEvent;

// A destination of analytics events, registered with Analytics::AddPlatform.
class IAnalyticsPlatform {
 public:
  virtual ~IAnalyticsPlatform() = default;

  // Stores what is pending.
  virtual void Save() {}
  // All platforms get the same envelope, one after the other.
  virtual void SendEvent(const std::string& eventName, const Parameters& parameters, const Parameters& customParameters,
                         BackendEvent& event) = 0;
  virtual void Update(float /*deltaTime*/) {}
  // When Update next has work; one that does not say is updated every frame.
  virtual Due NextDue() const { return Due::NextFrame(); }
  // Stops collecting, and drops what was collected.
  virtual void DeletePlatformData() {}
  virtual void SetUserId(const std::string& /*id*/) {}
  virtual void HandleException(const qlogger::ExceptionInfo& /*exception*/) {}
};

}  // namespace lark::inline framework
