// What a player can ask of the backend about their data. Each request names the player by every identifier there is.
#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"
#include "framework/backend/models.h"

namespace lark::inline framework {

class PrivacyRequests {
 public:
  // Whether the backend accepted it. The address is sent as it was typed.
  static Async<bool> RequestErasure(std::string email);
  // Nothing when the request failed, or when the answer's address is not an https one. The address comes with
  // everything escaped that could end a link's markup.
  static Async<std::optional<PortabilityResponse>> RequestPortability();
};

}  // namespace lark::inline framework
