#pragma once

#include "engine/core/json.h"
#include "platform/services.h"

namespace lark::platform {

// The development tool that watches this app run, if one does.
class InspectorService {
 public:
  virtual ~InspectorService() = default;

  virtual bool IsWatching() const = 0;
  virtual void RecordAnalyticsEvent(const Json& event) = 0;
};

inline InspectorService& Inspector() { return Services::Get<InspectorService>(); }

}  // namespace lark::platform
