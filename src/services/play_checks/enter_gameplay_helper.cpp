/*
 * Holds the checks in the state of the app run, kept sorted as they are added, so asking to enter
 * is a single walk over the map. The walk ends at the first refusal.
 */
#include "services/play_checks/enter_gameplay_helper.h"

#include <map>

#include "engine/core/app_run.h"
#include "framework/utility/network_checker.h"

namespace lark::services {
namespace {

struct PlayCheck {
  std::function<bool()> passes;
  Action onFail;
};

struct State {
  // By priority; a multimap keeps equal keys in the order they came.
  std::multimap<int, PlayCheck, std::greater<>> playChecks;
};

}  // namespace

void EnterGameplayHelper::Init() {
  AddPlayCheck(NetworkChecker::CheckFunc, NetworkChecker::OnFail, NetworkChecker::kPriority);
}

void EnterGameplayHelper::AddPlayCheck(std::function<bool()> check, Action onFail, int priority) {
  RunState<State>().playChecks.emplace(priority, PlayCheck{std::move(check), std::move(onFail)});
}

bool EnterGameplayHelper::TryEnterGameplay() {
  for (const auto& [priority, check] : RunState<State>().playChecks) {
    if (check.passes()) continue;
    // With failing checks at 10 and 5, only the one at 10 is asked and reports.
    Call(check.onFail);
    return false;
  }
  return true;
}

}  // namespace lark::services
