// What other modules may ask of the limited-time offer without depending on it. The offer fills it from its start-up
// hook; until then it is not running.
#pragma once

namespace lark::services {

struct LimitedTimeOfferAdapter {
  static bool IsActive();
  static void SetIsActive(bool (*isActive)());
};

}  // namespace lark::services
