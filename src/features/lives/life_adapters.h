#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/app_run.h"
#include "engine/core/event.h"

namespace lark::features {

// What the lives ask of a golden pass, whose ticket raises their maximum. The game has no pass, so nothing sets these.
struct GoldenPassAdapter {
  static GoldenPassAdapter& Get() { return RunState<GoldenPassAdapter>(); }

  std::function<bool()> isEventOpen = [] { return false; };
  std::function<bool()> isEventCompleted = [] { return false; };
  std::function<bool()> hasGoldenPassTicket = [] { return false; };
  std::function<bool()> shouldShowGoldenPassSpecialOffer = [] { return false; };
  Event<> onTicketPurchase;
};

// Whether other screens should show hearts of their own. They should not: the lives bring their own warnings.
class LifeSystemAdapter {
 public:
  static bool HasLifeSystem() { return false; }
  static bool ShowHeartIfNeeded() { return false; }
  static bool ShouldShowHearts() { return false; }
  static std::optional<std::string> TryGetFailWarning(int /*warningCount*/) { return std::nullopt; }
};

}  // namespace lark::features
