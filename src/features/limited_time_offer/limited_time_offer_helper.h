// The limited-time offer: a card-picking sale that runs between two configured moments. Each card the player turns
// reveals the next offered bundle, wherever the card lies; once all are revealed the chosen bundles are sold one by
// one, or the rest together at a discount. The offer ends with its time or when everything offered is bought.
//
// The record under "LimitedTimeOfferPersistedData" follows the configured run by its start time, and is read anew at
// every access. A bundle counts as bought in the frame its product is granted, so a purchase that the store delivers
// again after a kill is counted once, like the grant.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "features/limited_time_offer/limited_time_offer_data.h"
#include "framework/flow/flow_item.h"
#include "framework/notifications/notification_scheduler.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/base_screen.h"

namespace lark::services {
enum class IAPItemType;
enum class IAPResultType;
}  // namespace lark::services

namespace lark::features {

struct LimitedTimeOfferScreenParameters : BaseScreenParameters {
  explicit LimitedTimeOfferScreenParameters(Action onComplete = {}) : onComplete(std::move(onComplete)) {}

  Action onComplete;
};

class LimitedTimeOfferHelper {
 public:
  using IAPItemType = services::IAPItemType;

  static constexpr int kFlowPopupLevelOffset = 5;
  static constexpr int kFlowPopupLevelInterval = 6;

  // Start-up hooks, before and after the first scene.
  static void Init();
  static void LateInit();

  // Open, and not yet bought out.
  static bool IsActive();
  // Switched on, reached and within its window, whatever was bought.
  static bool IsRunOpen();
  static int StartTime();
  static int EndTime();
  // The bundles of the configured version.
  static const LimitedTimeOfferRewards& Rewards();
  static const LimitedTimeOfferNotificationData& NotificationData();

  // ---- The record ----

  static LimitedTimeOfferPersistedData GetPersistedData();
  static void SetPersistedData(const LimitedTimeOfferPersistedData& data);
  static void ResetPersistedData();
  // A new run of the offer starts from fresh cards.
  static void UpdateEventStatus();
  static void OnSceneUnload(SceneType scene);

  static std::vector<int> GetOpenedCardIndices();
  static std::vector<int> GetBoughtBundleIndices();
  static bool IsContinueClicked();
  static void SetOpenedCardIndex(int cardIndex);
  // A bundle that is already bought is not counted again.
  static void SetBoughtBundleIndex(int bundleIndex);
  static void SetContinueClicked();

  // ---- Cards and bundles ----

  // The bundle that the next card turned reveals; -1 when there is none.
  static int GetNextBundleIndexToOpen();
  static int GetBundleIndexWithRewardOrder(int rewardOrder);
  // In the order in which the cards reveal them.
  static std::vector<int> GetOfferedBundleIndices();
  static std::vector<int> GetOfferedBundleIndicesNotPurchased();
  static bool AreAllCardsOpened();
  static bool AreAllBundlesPurchased();

  // The product that sells these bundles together; none for a lone common bundle.
  static std::optional<IAPItemType> GetIapItemTypeByBundleIndices(const std::vector<int>& bundleIndices);
  static bool IsLimitedTimeOfferItem(IAPItemType type);
  // In percent.
  static int GetDiscount(IAPItemType offer);

  // ---- Buying ----

  // Buys these bundles with their product, with the source "limited_time_offer".
  static void StartPurchase(IAPItemType product, const std::vector<int>& bundleIndices,
                            std::function<void(services::IAPResultType)> onComplete);
  // After the store said yes: shows the success screen, then the rewards, then the offer again.
  static void OnPurchaseSuccess(const std::vector<int>& bundleIndices);
  static void ShowRewardScreen(std::vector<RewardData> rewardDatas);
  // Shown with the rewards of the next purchase, then forgotten.
  static std::vector<RewardData>& ExternalRewards();

  // ---- The menu ----

  static bool ShouldShowPopupInFlow();
  static std::string GetRemainingTimeString();
  static void OnPopupClose();
  static void ScheduleNotification(std::vector<NotificationContent>& contents, int dayOffset, int hour);
  static void ResetOfferSR();

  // With the number of cards turned so far.
  static Event<int>& AfterCardOpen();
  static Event<>& OnResetData();
  // Set when the player closed the screen of an offer that was bought out.
  static bool& IsScreenClosedAfterEventComplete();
};

// Opens the offer after a win, at its levels.
class LimitedTimeOfferFlowItem final : public IFlowItem {
 public:
  explicit LimitedTimeOfferFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
  void Process(Action onComplete) override;

 private:
  bool _isAfterWin;
};

}  // namespace lark::features
