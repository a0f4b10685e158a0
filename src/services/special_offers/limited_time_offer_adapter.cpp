/*
 * Keeps one function pointer in the run's state and calls it on each IsActive; until SetIsActive
 * replaces it, the default answers false.
 */
#include "services/special_offers/limited_time_offer_adapter.h"

#include "engine/core/app_run.h"

namespace lark::services {
namespace {

struct State {
  bool (*isActive)() = [] { return false; };
};

}  // namespace

bool LimitedTimeOfferAdapter::IsActive() { return RunState<State>().isActive(); }
void LimitedTimeOfferAdapter::SetIsActive(bool (*isActive)()) { RunState<State>().isActive = isActive; }

}  // namespace lark::services
