// The special offers: a track of seven bundles sold one after the other. A bought step is not offered again, except the
// last, which stays on sale. The track pops up by itself after wins at fixed levels and stands in the shop as cards;
// step 0 is the no-ads bundle, offered only while the no-ads structure is switched on.
//
// The bought flags are a JSON array of booleans under "BoughtSpecialOffers". A step is marked as its product is
// granted, in the same frame, so a purchase that the store delivers again after a kill marks it too.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "framework/screens/screen_type.h"
#include "services/shop/shop_item_type.h"

namespace lark::services {

enum class IAPItemType;

enum class SpecialOfferTrackType { Normal = 0 };

// The offer pops up at the level indices start, start + interval, ... up to end.
struct SpecialOfferReminder {
  int start, end, interval;
};

struct SpecialOfferInfo {
  int stepCount;
  std::vector<SpecialOfferReminder> reminders;
};

class SpecialOfferHelper {
 public:
  static constexpr int kStepCount = 7;

  // Start-up hook: marks the steps as their products are granted, and lends the save migration its setter.
  static void Init();

  static const SpecialOfferInfo& GetInfo(SpecialOfferTrackType track);

  // At least seven flags, index = step. A shorter stored list is filled up with false and written back.
  static std::vector<bool> GetSpecialOfferSteps();
  static void SetSpecialOfferSteps(const std::vector<bool>& steps);
  // The product special_offer_7 (21) stands for step 6.
  static void SetSpecialOfferStep(int step);
  static void SpecialOfferBought(SpecialOfferTrackType track, int step);

  // Raised after a step was marked bought.
  static Event<>& OnSpecialOfferUpdate();
  static void TriggerSpecialOfferUpdate();

  // The step to offer now.
  static int GetStep(SpecialOfferTrackType track);
  // ScreenType::None for a step outside the track.
  static ScreenType StepToScreenType(int step);
  // Whether the offer pops up at this level, and with which screen.
  static std::pair<bool, ScreenType> ShouldShowOfferScreen(SpecialOfferTrackType track, int levelIndex);
  static bool IsNoAdsBought();
  // The cards that the shop shows, in step order: one when it was opened from the end-game offer, else two.
  // `hideSpecialOffersWithoutLife` keeps only bundles with unlimited lives.
  static std::vector<ShopItemType> GetBundleSpecialOffersToShow(bool isEgo, bool hideSpecialOffersWithoutLife);

  // The step that a product sells, if it is one of the track's.
  static std::optional<int> StepOfProduct(IAPItemType product);
  static IAPItemType ProductOfStep(int step);
};

}  // namespace lark::services
