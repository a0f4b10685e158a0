#pragma once

#include "framework/config/config_system.h"

// The keys shared by the framework and its features. A module may declare keys of its own in the same form; every
// key needs a line in assets/data/Configs.json, and a test checks that it is there and parses as the key's type.
namespace lark::inline framework::ConfigKeys {

// Levels and first scene
inline constexpr ConfigKey<int> LevelFolder{"LevelFolder"};
inline constexpr ConfigKey<int> SagaStartLevel{"SagaStartLevel"};
inline constexpr ConfigKey<std::string> LevelDataConfig{"LevelDataConfig"};
inline constexpr ConfigKey<bool> RandomLevelDistributionEnabled{"RandomLevelDistributionEnabled"};
inline constexpr ConfigKey<std::string> MoveCountOverrides{"MoveCountOverrides"};
inline constexpr ConfigKey<std::string> LevelTimeOverrides{"LevelTimeOverrides"};
inline constexpr ConfigKey<bool> LevelTypeCoinDifficultyEnabled{"LevelTypeCoinDifficultyEnabled"};

// Services and diagnostics
inline constexpr ConfigKey<Json> CatalogVersion{"CatalogVersion"};
inline constexpr ConfigKey<bool> PrivacyButtonsEnabled{"PrivacyButtonsEnabled"};
inline constexpr ConfigKey<bool> MemoryAnalyticsEnabled{"MemoryAnalyticsEnabled"};
inline constexpr ConfigKey<bool> SRDebugEnabled{"SRDebugEnabled"};

// Boosters
inline constexpr ConfigKey<bool> InGameBoosterEnabled{"InGameBoosterEnabled"};
inline constexpr ConfigKey<int> InGameBoosterOpenLevel{"InGameBoosterOpenLevel"};
inline constexpr ConfigKey<bool> InGameRestartButtonEnabled{"InGameRestartButtonEnabled"};
inline constexpr ConfigKey<bool> PreBoosterEnabled{"PreBoosterEnabled"};
inline constexpr ConfigKey<int> PreBoosterOpenLevel{"PreBoosterOpenLevel"};
inline constexpr ConfigKey<bool> IsPreBoosterTutorialForced{"IsPreBoosterTutorialForced"};
inline constexpr ConfigKey<bool> WinStreakPreBoosterEnabled{"WinStreakPreBoosterEnabled"};
inline constexpr ConfigKey<int> WinStreakPreBoosterOpenLevel{"WinStreakPreBoosterOpenLevel"};
inline constexpr ConfigKey<std::string> WinStreakPreBoosterEventData{"WinStreakPreBoosterEventData"};

// Losing a level
inline constexpr ConfigKey<bool> EgoEnabled{"EgoEnabled"};
inline constexpr ConfigKey<int> EgoRewardedStartAttempt{"EgoRewardedStartAttempt"};
inline constexpr ConfigKey<int> SideSkipStartAttempt{"SideSkipStartAttempt"};
inline constexpr ConfigKey<int> FailSkipStartAttempt{"FailSkipStartAttempt"};
inline constexpr ConfigKey<int> NoEgoSkipStartAttempt{"NoEgoSkipStartAttempt"};
inline constexpr ConfigKey<bool> IsNoThanksButtonEnabled{"IsNoThanksButtonEnabled"};
inline constexpr ConfigKey<bool> ConsecutiveFailEnabled{"ConsecutiveFailEnabled"};
inline constexpr ConfigKey<Json> LevelFailEgoPriceValues{"LevelFailEgoPriceValues"};
inline constexpr ConfigKey<bool> EndGameSpecialOffer1Enabled{"EndGameSpecialOffer1Enabled"};
inline constexpr ConfigKey<bool> EndGameSpecialOffer2Enabled{"EndGameSpecialOffer2Enabled"};
inline constexpr ConfigKey<bool> EndGameSpecialOffer3Enabled{"EndGameSpecialOffer3Enabled"};
inline constexpr ConfigKey<int> EndGameSpecialOfferData{"EndGameSpecialOfferData"};

// Winning a level
inline constexpr ConfigKey<bool> LevelSuccessCoinMultiplierEnabled{"LevelSuccessCoinMultiplierEnabled"};
inline constexpr ConfigKey<int> LevelSuccessCoinMultiplierOpenLevel{"LevelSuccessCoinMultiplierOpenLevel"};
inline constexpr ConfigKey<bool> ElementProgressEnabled{"ElementProgressEnabled"};
inline constexpr ConfigKey<std::string> ElementProgressOpenLevel{"ElementProgressOpenLevel"};

// Challenge mode
inline constexpr ConfigKey<bool> ChallengeModeEnabled{"ChallengeModeEnabled"};
inline constexpr ConfigKey<int> ChallengeModeEgoRewardedStartAttempt{"ChallengeModeEgoRewardedStartAttempt"};
inline constexpr ConfigKey<int> ChallengeModeSideSkipStartAttempt{"ChallengeModeSideSkipStartAttempt"};
inline constexpr ConfigKey<int> ChallengeModeFailSkipStartAttempt{"ChallengeModeFailSkipStartAttempt"};
inline constexpr ConfigKey<int> ChallengeModeBoosterRewardedStartAttempt{"ChallengeModeBoosterRewardedStartAttempt"};
inline constexpr ConfigKey<std::string> ChallengeModeExtremeMoveCountOverrides{
    "ChallengeModeExtremeMoveCountOverrides"};
inline constexpr ConfigKey<std::string> ChallengeModeNightmareMoveCountOverrides{
    "ChallengeModeNightmareMoveCountOverrides"};

// Ads
inline constexpr ConfigKey<int> FirstInterLevel{"FirstInterLevel"};
inline constexpr ConfigKey<float> InterstitialFrequency{"InterstitialFrequency"};
inline constexpr ConfigKey<int> MaxInterCountAfterFailPerLevel{"MaxInterCountAfterFailPerLevel"};
inline constexpr ConfigKey<bool> BannerEnabled{"BannerEnabled"};
inline constexpr ConfigKey<bool> SkipAdEnabled{"SkipAdEnabled"};
inline constexpr ConfigKey<bool> NoAdsStructureEnabled{"NoAdsStructureEnabled"};
inline constexpr ConfigKey<bool> BidFloorEnabled{"BidFloorEnabled"};
inline constexpr ConfigKey<bool> AmazonAdsEnabled{"AmazonAdsEnabled"};
inline constexpr ConfigKey<bool> AppHarbrEnabled{"AppHarbrEnabled"};

// Shop and offers
inline constexpr ConfigKey<bool> ShopEnabled{"ShopEnabled"};
inline constexpr ConfigKey<int> ShopData{"ShopData"};
inline constexpr ConfigKey<int> IAPDataJson{"IAPDataJson"};
inline constexpr ConfigKey<bool> SubscriptionEnabled{"SubscriptionEnabled"};
inline constexpr ConfigKey<bool> SpecialOfferAutoPopUpEnabled{"SpecialOfferAutoPopUpEnabled"};
inline constexpr ConfigKey<bool> FreeChestEnabled{"FreeChestEnabled"};
inline constexpr ConfigKey<int> FreeChestOpenLevel{"FreeChestOpenLevel"};
inline constexpr ConfigKey<bool> LimitedTimeOfferEnabled{"LimitedTimeOfferEnabled"};
inline constexpr ConfigKey<int> LimitedTimeOfferOpenLevel{"LimitedTimeOfferOpenLevel"};
inline constexpr ConfigKey<int> LimitedTimeOfferStartTime{"LimitedTimeOfferStartTime"};
inline constexpr ConfigKey<int> LimitedTimeOfferEndTime{"LimitedTimeOfferEndTime"};
inline constexpr ConfigKey<int> LimitedTimeOfferReward{"LimitedTimeOfferReward"};

// Level map
inline constexpr ConfigKey<bool> SagaChestEnabled{"SagaChestEnabled"};
inline constexpr ConfigKey<int> SagaChestOpenLevel{"SagaChestOpenLevel"};
inline constexpr ConfigKey<int> SagaChestJson{"SagaChestJson"};
inline constexpr ConfigKey<std::string> SagaChestRewardJson{"SagaChestRewardJson"};
inline constexpr ConfigKey<bool> SagaChestAdStepEnabled{"SagaChestAdStepEnabled"};
inline constexpr ConfigKey<bool> SagaCoinIconsEnabled{"SagaCoinIconsEnabled"};

// Lives
inline constexpr ConfigKey<bool> LifeEnabled{"LifeEnabled"};
inline constexpr ConfigKey<int> LifeOpenLevel{"LifeOpenLevel"};
inline constexpr ConfigKey<int> LifeCoinCost{"LifeCoinCost"};
inline constexpr ConfigKey<bool> LifeScreenUnlimitedLifeEnabled{"LifeScreenUnlimitedLifeEnabled"};

// Energy
inline constexpr ConfigKey<bool> Energy_IsEnabled{"Energy_IsEnabled"};
inline constexpr ConfigKey<int> Energy_OpenLevel{"Energy_OpenLevel"};
inline constexpr ConfigKey<int> Energy_CostPerLevel{"Energy_CostPerLevel"};
inline constexpr ConfigKey<int> Energy_BarCapacity{"Energy_BarCapacity"};
inline constexpr ConfigKey<int> Energy_StartingCount{"Energy_StartingCount"};
inline constexpr ConfigKey<int> Energy_RefillIntervalMinutes{"Energy_RefillIntervalMinutes"};
inline constexpr ConfigKey<int> Energy_RefillIntervalAmount{"Energy_RefillIntervalAmount"};
inline constexpr ConfigKey<bool> Energy_RWDailyLimitEnabled{"Energy_RWDailyLimitEnabled"};
inline constexpr ConfigKey<int> Energy_RWCountPerDay{"Energy_RWCountPerDay"};
inline constexpr ConfigKey<int> Energy_RWRefillIntervalMinutes{"Energy_RWRefillIntervalMinutes"};
inline constexpr ConfigKey<int> Energy_RWRefillGainAmount{"Energy_RWRefillGainAmount"};
inline constexpr ConfigKey<bool> Energy_IsCoinPurchaseScreenEnabled{"Energy_IsCoinPurchaseScreenEnabled"};
inline constexpr ConfigKey<int> Energy_CoinPurchaseCoinAmount{"Energy_CoinPurchaseCoinAmount"};
inline constexpr ConfigKey<int> Energy_CoinPurchaseEnergyAmount{"Energy_CoinPurchaseEnergyAmount"};
inline constexpr ConfigKey<bool> Energy_IsNotificationEnabled{"Energy_IsNotificationEnabled"};

// Daily features
inline constexpr ConfigKey<bool> DailyRewardEnabled{"DailyRewardEnabled"};
inline constexpr ConfigKey<int> DailyRewardJson{"DailyRewardJson"};
inline constexpr ConfigKey<bool> DailyQuestEnabled{"DailyQuestEnabled"};

// Fortune wheel
inline constexpr ConfigKey<bool> FortuneWheel_IsEnabled{"FortuneWheel_IsEnabled"};
inline constexpr ConfigKey<int> FortuneWheel_OpenLevel{"FortuneWheel_OpenLevel"};
inline constexpr ConfigKey<int> FortuneWheel_StartTime{"FortuneWheel_StartTime"};
inline constexpr ConfigKey<int> FortuneWheel_EndTime{"FortuneWheel_EndTime"};
inline constexpr ConfigKey<Json> FortuneWheel_RewardedSpinProbabilities{"FortuneWheel_RewardedSpinProbabilities"};
inline constexpr ConfigKey<Json> FortuneWheel_TicketedSpinProbabilities{"FortuneWheel_TicketedSpinProbabilities"};

// Multipliers
inline constexpr ConfigKey<bool> X2Multiplier_IsEnabled{"X2Multiplier_IsEnabled"};
inline constexpr ConfigKey<int> X2Multiplier_OpenLevel{"X2Multiplier_OpenLevel"};
inline constexpr ConfigKey<int> X2Multiplier_StartTime{"X2Multiplier_StartTime"};
inline constexpr ConfigKey<int> X2Multiplier_EndTime{"X2Multiplier_EndTime"};
inline constexpr ConfigKey<bool> X2AndLevelRaceAutoPopUpEnabled{"X2AndLevelRaceAutoPopUpEnabled"};
inline constexpr ConfigKey<bool> MultiplierGageEnabled{"MultiplierGageEnabled"};
inline constexpr ConfigKey<bool> LevelTypeMultiplierEnabled{"LevelTypeMultiplierEnabled"};
inline constexpr ConfigKey<int> LevelTypeMultiplierOpenLevel{"LevelTypeMultiplierOpenLevel"};
inline constexpr ConfigKey<bool> WinStreakMultiplierEnabled{"WinStreakMultiplierEnabled"};
inline constexpr ConfigKey<int> WinStreakMultiplierOpenLevel{"WinStreakMultiplierOpenLevel"};
inline constexpr ConfigKey<bool> MultiplierPlatform_IsEnabled{"MultiplierPlatform_IsEnabled"};
inline constexpr ConfigKey<int> MultiplierPlatform_OpenLevel{"MultiplierPlatform_OpenLevel"};
inline constexpr ConfigKey<int> MultiplierPlatform_StartTime{"MultiplierPlatform_StartTime"};
inline constexpr ConfigKey<int> MultiplierPlatform_EndTime{"MultiplierPlatform_EndTime"};
inline constexpr ConfigKey<std::string> MultiplierPlatform_RewardData{"MultiplierPlatform_RewardData"};

// Streak power-ups
inline constexpr ConfigKey<bool> HyperchargeEnabled{"HyperchargeEnabled"};
inline constexpr ConfigKey<int> HyperchargeOpenLevel{"HyperchargeOpenLevel"};
inline constexpr ConfigKey<bool> HyperstrikeEnabled{"HyperstrikeEnabled"};
inline constexpr ConfigKey<int> HyperstrikeOpenLevel{"HyperstrikeOpenLevel"};
inline constexpr ConfigKey<int> HyperstrikeTargetStreak{"HyperstrikeTargetStreak"};

// League
inline constexpr ConfigKey<int> TournamentOpenLevel{"TournamentOpenLevel"};
inline constexpr ConfigKey<bool> Tournament1Enabled{"Tournament1Enabled"};
inline constexpr ConfigKey<bool> Tournament2Enabled{"Tournament2Enabled"};
inline constexpr ConfigKey<int> Tournament1Difficulty{"Tournament1Difficulty"};
inline constexpr ConfigKey<int> Tournament2Difficulty{"Tournament2Difficulty"};
inline constexpr ConfigKey<int> Tournament3Difficulty{"Tournament3Difficulty"};

// Live events
inline constexpr ConfigKey<bool> StarCollectionEnabled{"StarCollectionEnabled"};
inline constexpr ConfigKey<int> StarCollectionOpenLevel{"StarCollectionOpenLevel"};
inline constexpr ConfigKey<int> StarCollectionDifficulty{"StarCollectionDifficulty"};
inline constexpr ConfigKey<bool> WinStreakEventDayEnabled{"WinStreakEventDayEnabled"};
inline constexpr ConfigKey<bool> WinStreakEventNightEnabled{"WinStreakEventNightEnabled"};
inline constexpr ConfigKey<int> WinStreakEventOpenLevel{"WinStreakEventOpenLevel"};
inline constexpr ConfigKey<bool> RewardedWSBEnabled{"RewardedWSBEnabled"};
inline constexpr ConfigKey<bool> WSBExtraBotDropEnabled{"WSBExtraBotDropEnabled"};
inline constexpr ConfigKey<bool> LevelRaceEnabled{"LevelRaceEnabled"};
inline constexpr ConfigKey<int> LevelRaceOpenLevel{"LevelRaceOpenLevel"};
inline constexpr ConfigKey<int> LevelRaceJson{"LevelRaceJson"};
inline constexpr ConfigKey<bool> SurvivorEventEnabled{"SurvivorEventEnabled"};
inline constexpr ConfigKey<int> SurvivorEventOpenLevel{"SurvivorEventOpenLevel"};
inline constexpr ConfigKey<int> SurvivorEventLevelDuration{"SurvivorEventLevelDuration"};
inline constexpr ConfigKey<bool> SurvivorEventAutoPopUpEnabled{"SurvivorEventAutoPopUpEnabled"};
inline constexpr ConfigKey<Json> SurvivorLevelsJson{"SurvivorLevelsJson"};

// Seasonal event and golden pass
inline constexpr ConfigKey<bool> SeasonalEventEnabled{"SeasonalEventEnabled"};
inline constexpr ConfigKey<int> SeasonalEventOpenLevel{"SeasonalEventOpenLevel"};
inline constexpr ConfigKey<int> SeasonalEventType{"SeasonalEventType"};
inline constexpr ConfigKey<int> SeasonalEventEndTime{"SeasonalEventEndTime"};
inline constexpr ConfigKey<int> SeasonalEventDuration{"SeasonalEventDuration"};
inline constexpr ConfigKey<int> SeasonalEventLevelDuration{"SeasonalEventLevelDuration"};
inline constexpr ConfigKey<int> SeasonalEventStage1Points{"SeasonalEventStage1Points"};
inline constexpr ConfigKey<int> SeasonalEventStage2Points{"SeasonalEventStage2Points"};
inline constexpr ConfigKey<int> SeasonalEventConstantProgress{"SeasonalEventConstantProgress"};
inline constexpr ConfigKey<std::string> SeasonalEventGamePlayDurations{"SeasonalEventGamePlayDurations"};
inline constexpr ConfigKey<bool> GoldenPass_IsEnabled{"GoldenPass_IsEnabled"};
inline constexpr ConfigKey<int> GoldenPass_OpenLevel{"GoldenPass_OpenLevel"};
inline constexpr ConfigKey<int> GoldenPass_StartTime{"GoldenPass_StartTime"};
inline constexpr ConfigKey<int> GoldenPass_EndTime{"GoldenPass_EndTime"};
inline constexpr ConfigKey<std::string> GoldenPass_RewardData{"GoldenPass_RewardData"};

}  // namespace lark::inline framework::ConfigKeys
