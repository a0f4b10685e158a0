/*
 * Decides from level arithmetic and one persisted flag whether to ask for a rating, and runs the
 * store's review request as a coroutine owned by the app, not by a screen.
 */
#include "menu/rate_us/rate_us_manager.h"

#include "engine/core/task.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "platform/store_review.h"

namespace lark::menu {
namespace {

Task Review(Action onComplete) {
  auto& store = platform::StoreReview();
  const auto request = co_await store.RequestReviewFlow();
  if (request.error || !request.reviewInfo) {
    Log::Error("{}", request.error.value_or("No review information"));
  } else {
    // Stored before the launch, so a prompt that then fails to open still counts as rated.
    PersistenceManager::Set(RateUsPersistedTypes::IsRated, true);
    const auto launchError = co_await store.LaunchReviewFlow(*request.reviewInfo);
    if (launchError) Log::Error("{}", *launchError);
  }
  Call(onComplete);
}

}  // namespace

bool RateUsManager::IsDue(int level, int startLevel, int frequency) {
  // With the defaults, level 7 gives 0 and level 37 gives 30, both due; level 8 gives 1 and is
  // not.
  const int x = level - startLevel - 1;
  return frequency == 0 ? x == 0 : x % frequency == 0;
}

bool RateUsManager::ShouldShowRateUs() {
  return IsDue(LevelHelper::GetLevelIndex()) && !PersistenceManager::Get(RateUsPersistedTypes::IsRated);
}

void RateUsManager::RequestStoreReview(Action onComplete) {
  Routines::Start(Owner::App(), Review(std::move(onComplete)));
}

}  // namespace lark::menu
