/*
 * Works out the terms of a continue and picks the banner to go with it. Init registers two event
 * handlers that keep the count of fails in the run's state: a level start clears it and a fail
 * raises it. GetTerms copies the amounts from the fail's parameters, then lets either the staged
 * data or the configured price list override them, using that count as an index. The banner
 * queries are separate from the terms and read config, purchase counts and the golden pass
 * adapter.
 */
#include "features/end_game_offer/level_fail_end_game_offer_helper.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/enum_json.h"
#include "engine/scene/scene.h"
#include "features/lives/life_adapters.h"
#include "framework/config/config_keys.h"
#include "framework/content/data_assets.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/telemetry/segmentation_helper.h"
#include "services/purchases/iap_helper.h"

namespace lark::features {

using namespace services;
namespace {

struct State {
  int failCount = 0;
};

// The last entry serves every later index.
const Json& EntryAt(const Json& list, int index) {
  // An empty list would give clamp an upper bound below its lower one, which is undefined, so
  // callers check for that first. In a list of three, index 7 gives entry 2 and index -1 gives
  // entry 0.
  return list.at(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
}

void ApplyStage(EndGameOfferTerms& terms, int failCount) {
  const auto data = DataAssets::GetJson("data/EndGameOffer/EndGameOfferData.json");
  const auto stages = data->find("stages");
  if (stages == data->end() || stages->empty()) return;
  // Stages start at the first fail: fail 1 reads entry 0 and fail 2 entry 1. A count of 0 gives
  // index -1, which also ends at entry 0.
  const Json& stage = EntryAt(*stages, failCount - 1);
  // A stage priced at 0 or less leaves both the price and the coin reward as the fail gave them.
  // Its extra rewards are still added below.
  if (const int price = stage.at("price"); price > 0) {
    terms.coinPrice = price;
    terms.coinRewardAmount = stage.at("coinRewardAmount");
  }
  for (const Json& extra : stage.at("extraRewards")) {
    terms.extraRewards.push_back({ReadEnum<InventoryItemType>(extra.at("type")), extra.at("amount")});
  }
}

// The first fail pays entry 1; entry 0 is for a loss that was not counted as a fail.
void ApplyPriceList(EndGameOfferTerms& terms, int failCount) {
  const Json& values = ConfigSystem::GetJson(ConfigKeys::LevelFailEgoPriceValues);
  const auto prices = values.find("egoPriceList");
  // If the list is missing or empty, the price from the fail's parameters stands. With prices 100,
  // 200 and 300, the first fail costs 200, and the second and later ones 300.
  if (prices != values.end() && !prices->empty()) terms.coinPrice = EntryAt(*prices, failCount);
}

bool IsPayer() { return SegmentationHelper::IAPSegment() == PlayerSegment::Payer; }

bool IsEligible(const Json& offer) {
  const std::string enabler = offer.at("enablerConfigKeys");
  // The data names the config key, so an offer can be switched without a change here.
  if (!ConfigSystem::GetBool({enabler})) return false;
  if (offer.at("isPayerSegmentConditionRequired").get<bool>() && !IsPayer()) return false;
  // Every condition must hold, and an empty list passes, so such an offer depends on its switch
  // and the payer rule alone.
  return std::ranges::all_of(offer.at("purchaseConditions"), [](const Json& condition) {
    return services::IAPHelper::GetPurchaseCountForItem(ReadEnum<services::IAPItemType>(condition.at("iapItemType"))) >=
           condition.at("minCount").get<int>();
  });
}

}  // namespace

void LevelFailEndGameOfferHelper::Init() {
  // Counting relies on both handlers, so Init has to run before the first level starts. Without
  // the reset, fails of one level would raise the price in the next.
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart,
                               {.distribute = [](auto&) { RunState<State>().failCount = 0; }});
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelFail,
                               {.distribute = [](auto&) { ++RunState<State>().failCount; }});
}

int LevelFailEndGameOfferHelper::FailCount() { return RunState<State>().failCount; }

EndGameOfferTerms LevelFailEndGameOfferHelper::GetTerms(const services::LevelFailedScreenParameters& fail) {
  using namespace ConfigKeys;
  // Picks the threshold by mode, then compares inclusively: with a threshold of 3, the offer opens
  // at attempt 3. Challenge mode has thresholds of its own.
  const auto hasReached = [&](ConfigKey<int> attempt, ConfigKey<int> inChallenge) {
    return fail.attemptCount >= ConfigSystem::GetInt(ChallengeModeAdapter::IsChallengeMode() ? inChallenge : attempt);
  };
  EndGameOfferTerms terms{
      .coinPrice = fail.coinPrize,
      .coinRewardAmount = fail.coinRewardAmount,
      .rewardedRewardAmount = fail.rewardedRewardAmount,
      .isStaged = ConfigSystem::GetBool(ConsecutiveFailEnabled),
      .isRewarded = hasReached(EgoRewardedStartAttempt, ChallengeModeEgoRewardedStartAttempt),
      .canSkip = fail.canShowSkipButton && hasReached(FailSkipStartAttempt, ChallengeModeFailSkipStartAttempt)};
  // One source of prices or the other, never both. It runs after the fields are filled, because
  // each may leave the fail's own price in place.
  terms.isStaged ? ApplyStage(terms, FailCount()) : ApplyPriceList(terms, FailCount());
  return terms;
}

std::optional<EndGameBanner> LevelFailEndGameOfferHelper::BannerExists() {
  const auto data = DataAssets::GetJson(fmt::format("data/EndGameOffer/EndGameSpecialOfferData{}.json",
                                                    ConfigSystem::GetInt(ConfigKeys::EndGameSpecialOfferData)));
  // The order in the data is the priority: the search ends at the first eligible offer, and later
  // ones are not looked at.
  for (const Json& offer : data->at("specialOffers")) {
    if (!IsEligible(offer)) continue;
    const auto type = ReadEnum<LevelFailBanners>(offer.at("bannerType"));
    // Checked here so that a banner type without a template fails with its name, before the
    // carousel tries to instantiate it.
    Require(Scene::HasTemplate(EnumName(type)), "Can't find End Game Special Offer banner for {}", EnumName(type));
    return EndGameBanner{type, ReadEnum<services::IAPItemType>(offer.at("iapItemType"))};
  }
  return std::nullopt;
}

std::optional<EndGameBanner> LevelFailEndGameOfferHelper::GoldenPassBannerExists() {
  // The adapter alone decides this; the special offer data and its purchase conditions play no
  // part.
  if (!features::GoldenPassAdapter::Get().shouldShowGoldenPassSpecialOffer()) return std::nullopt;
  return EndGameBanner{LevelFailBanners::GoldenPassEndGameSpecialOffer, services::IAPItemType::golden_pass_ticket};
}

bool LevelFailEndGameOfferHelper::ShouldShowEndGameSpecialOffer1() {
  return ConfigSystem::GetBool(ConfigKeys::EndGameSpecialOffer1Enabled) && IsPayer();
}

EndGameOfferAdapter& EndGameOfferAdapter::Get() { return RunState<EndGameOfferAdapter>(); }

}  // namespace lark::features
