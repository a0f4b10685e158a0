/*
 * Names the settings that the game reads through ConfigSystem. A key carries only its name and,
 * for a number, the range it may lie in; its type picks the getter, so an int key goes to GetInt.
 * The first read in a run converts the text, checks the range and keeps the result, so later reads
 * in that run see the same value. A served value that does not parse or lies outside its range
 * gives way to the packed one, with a log entry, and the read throws if that one is unfit too.
 */
#pragma once

#include "framework/config/config_system.h"

// The keys shared by the framework and its features. A module may declare keys of its own in the same form; every
// key needs a line in assets/data/Configs.json, and a test checks that it is there and parses as the key's type, and
// that a number lies in the key's range. Write a range as two plain numbers or as one of the names below.
namespace lark::inline framework::ConfigKeys {

// What a served number may be. An opening level of 0 opens at once; -1 as an end time means that a feature never ends;
// a data version or a difficulty names one of the files under assets/data, and a missing one has its own fallback.
inline constexpr ConfigRange<int> kLevels{0, 100000};
// Starts at 1, unlike the levels above: a served folder of 0 is refused and the packed one is
// used.
inline constexpr ConfigRange<int> kLevelFolders{1, 9999};
// Attempts count from 1. A served 0 is not a way to switch a feature off, since it only brings
// back the packed value.
inline constexpr ConfigRange<int> kAttempts{1, 1000};
// Lets -1 through as well as 0, so code that builds a file name from such a number has to expect
// both.
inline constexpr ConfigRange<int> kDataVersions{-1, 9999};
// Unlike a data version, a difficulty cannot be negative: a served -1 falls back to the packed
// value.
inline constexpr ConfigRange<int> kDifficulties{0, 999};
// Zero passes, so whoever charges a price has to cope with one that costs nothing.
inline constexpr ConfigRange<int> kPrices{0, 1000000};
// Has the same bounds as the prices but is a constant of its own, so either can change alone. A
// target of 0 points passes; check for it before dividing by one.
inline constexpr ConfigRange<int> kPoints{0, 1000000};
// The upper bound is the largest 32-bit signed int, so once the text has parsed, only negative
// times are turned away.
inline constexpr ConfigRange<int> kStartTimes{0, 2147483647};
// Differs from the start times only in admitting -1. A served -2 is still refused.
inline constexpr ConfigRange<int> kEndTimes{-1, 2147483647};

// Levels and first scene
inline constexpr ConfigKey<int> LevelFolder{"LevelFolder", kLevelFolders};
// A range that serves a single key is written in place. It starts at 1, so the saga cannot be told
// to begin at level 0.
inline constexpr ConfigKey<int> SagaStartLevel{"SagaStartLevel", {1, 1000}};
// A text key has no range and its content is not examined: GetString hands over whatever was
// served, even an empty text. A malformed value therefore does not bring back the packed one, and
// the code that parses it has to handle the failure.
inline constexpr ConfigKey<std::string> LevelDataConfig{"LevelDataConfig"};
inline constexpr ConfigKey<bool> RandomLevelDistributionEnabled{"RandomLevelDistributionEnabled"};
// The overrides travel as plain text. The configuration system does not check their form, here or
// in the challenge mode variants below.
inline constexpr ConfigKey<std::string> MoveCountOverrides{"MoveCountOverrides"};
inline constexpr ConfigKey<std::string> LevelTimeOverrides{"LevelTimeOverrides"};
// A flag has no range, but its text must parse as true or false; anything else falls back to the
// packed value.
inline constexpr ConfigKey<bool> LevelTypeCoinDifficultyEnabled{"LevelTypeCoinDifficultyEnabled"};

// Services and diagnostics
inline constexpr ConfigKey<Json> CatalogVersion{"CatalogVersion"};
inline constexpr ConfigKey<bool> PrivacyButtonsEnabled{"PrivacyButtonsEnabled"};
inline constexpr ConfigKey<bool> MemoryAnalyticsEnabled{"MemoryAnalyticsEnabled"};
inline constexpr ConfigKey<bool> SRDebugEnabled{"SRDebugEnabled"};

// Boosters
inline constexpr ConfigKey<bool> InGameBoosterEnabled{"InGameBoosterEnabled"};
inline constexpr ConfigKey<int> InGameBoosterOpenLevel{"InGameBoosterOpenLevel", kLevels};
inline constexpr ConfigKey<bool> InGameRestartButtonEnabled{"InGameRestartButtonEnabled"};
inline constexpr ConfigKey<bool> PreBoosterEnabled{"PreBoosterEnabled"};
inline constexpr ConfigKey<int> PreBoosterOpenLevel{"PreBoosterOpenLevel", kLevels};
inline constexpr ConfigKey<bool> IsPreBoosterTutorialForced{"IsPreBoosterTutorialForced"};
inline constexpr ConfigKey<bool> WinStreakPreBoosterEnabled{"WinStreakPreBoosterEnabled"};
inline constexpr ConfigKey<int> WinStreakPreBoosterOpenLevel{"WinStreakPreBoosterOpenLevel", kLevels};
inline constexpr ConfigKey<std::string> WinStreakPreBoosterEventData{"WinStreakPreBoosterEventData"};

// Losing a level
inline constexpr ConfigKey<bool> EgoEnabled{"EgoEnabled"};
// The attempt keys are independent of each other. No order between them is checked, so the code
// that reads them must not rely on one being lower than another.
inline constexpr ConfigKey<int> EgoRewardedStartAttempt{"EgoRewardedStartAttempt", kAttempts};
inline constexpr ConfigKey<int> SideSkipStartAttempt{"SideSkipStartAttempt", kAttempts};
inline constexpr ConfigKey<int> FailSkipStartAttempt{"FailSkipStartAttempt", kAttempts};
inline constexpr ConfigKey<int> NoEgoSkipStartAttempt{"NoEgoSkipStartAttempt", kAttempts};
inline constexpr ConfigKey<bool> IsNoThanksButtonEnabled{"IsNoThanksButtonEnabled"};
inline constexpr ConfigKey<bool> ConsecutiveFailEnabled{"ConsecutiveFailEnabled"};
// Only the syntax of a JSON key is checked. The price range does not reach the numbers inside, so
// the reader has to check the shape and the values. An empty text reads as a default Json, not as
// an error.
inline constexpr ConfigKey<Json> LevelFailEgoPriceValues{"LevelFailEgoPriceValues"};
inline constexpr ConfigKey<bool> EndGameSpecialOffer1Enabled{"EndGameSpecialOffer1Enabled"};
inline constexpr ConfigKey<bool> EndGameSpecialOffer2Enabled{"EndGameSpecialOffer2Enabled"};
inline constexpr ConfigKey<bool> EndGameSpecialOffer3Enabled{"EndGameSpecialOffer3Enabled"};
// Holds a number that picks a data file, not the data itself. The same goes for the other int keys
// here whose names end in Data or Json.
inline constexpr ConfigKey<int> EndGameSpecialOfferData{"EndGameSpecialOfferData", kDataVersions};

// Winning a level
inline constexpr ConfigKey<bool> LevelSuccessCoinMultiplierEnabled{"LevelSuccessCoinMultiplierEnabled"};
inline constexpr ConfigKey<int> LevelSuccessCoinMultiplierOpenLevel{"LevelSuccessCoinMultiplierOpenLevel", kLevels};
inline constexpr ConfigKey<bool> ElementProgressEnabled{"ElementProgressEnabled"};
// A text, unlike the other opening levels: it is read with GetString, gets no range check, and
// must be parsed by its user.
inline constexpr ConfigKey<std::string> ElementProgressOpenLevel{"ElementProgressOpenLevel"};

// Challenge mode
inline constexpr ConfigKey<bool> ChallengeModeEnabled{"ChallengeModeEnabled"};
// The challenge mode has its own attempt keys. Changing the ones for normal levels leaves these as
// they are, and the other way round.
inline constexpr ConfigKey<int> ChallengeModeEgoRewardedStartAttempt{"ChallengeModeEgoRewardedStartAttempt", kAttempts};
inline constexpr ConfigKey<int> ChallengeModeSideSkipStartAttempt{"ChallengeModeSideSkipStartAttempt", kAttempts};
inline constexpr ConfigKey<int> ChallengeModeFailSkipStartAttempt{"ChallengeModeFailSkipStartAttempt", kAttempts};
inline constexpr ConfigKey<int> ChallengeModeBoosterRewardedStartAttempt{"ChallengeModeBoosterRewardedStartAttempt",
                                                                         kAttempts};
inline constexpr ConfigKey<std::string> ChallengeModeExtremeMoveCountOverrides{
    "ChallengeModeExtremeMoveCountOverrides"};
inline constexpr ConfigKey<std::string> ChallengeModeNightmareMoveCountOverrides{
    "ChallengeModeNightmareMoveCountOverrides"};

// Ads
inline constexpr ConfigKey<int> FirstInterLevel{"FirstInterLevel", kLevels};
// A float, so fractions are kept and GetFloat drops commas from the whole part: "1,200.5" reads as
// 1200.5. A negative value is refused.
inline constexpr ConfigKey<float> InterstitialFrequency{"InterstitialFrequency", {0, 86400}};
// Zero is a valid limit and must not be taken for a missing value.
inline constexpr ConfigKey<int> MaxInterCountAfterFailPerLevel{"MaxInterCountAfterFailPerLevel", {0, 100}};
inline constexpr ConfigKey<bool> BannerEnabled{"BannerEnabled"};
inline constexpr ConfigKey<bool> SkipAdEnabled{"SkipAdEnabled"};
inline constexpr ConfigKey<bool> NoAdsStructureEnabled{"NoAdsStructureEnabled"};
inline constexpr ConfigKey<bool> BidFloorEnabled{"BidFloorEnabled"};
inline constexpr ConfigKey<bool> AmazonAdsEnabled{"AmazonAdsEnabled"};
inline constexpr ConfigKey<bool> AppHarbrEnabled{"AppHarbrEnabled"};

// Shop and offers
inline constexpr ConfigKey<bool> ShopEnabled{"ShopEnabled"};
inline constexpr ConfigKey<int> ShopData{"ShopData", kDataVersions};
// The type decides the getter, not the name: this is an int and goes through GetInt, although the
// name says Json.
inline constexpr ConfigKey<int> IAPDataJson{"IAPDataJson", kDataVersions};
inline constexpr ConfigKey<bool> SubscriptionEnabled{"SubscriptionEnabled"};
inline constexpr ConfigKey<bool> SpecialOfferAutoPopUpEnabled{"SpecialOfferAutoPopUpEnabled"};
inline constexpr ConfigKey<bool> FreeChestEnabled{"FreeChestEnabled"};
inline constexpr ConfigKey<int> FreeChestOpenLevel{"FreeChestOpenLevel", kLevels};
inline constexpr ConfigKey<bool> LimitedTimeOfferEnabled{"LimitedTimeOfferEnabled"};
inline constexpr ConfigKey<int> LimitedTimeOfferOpenLevel{"LimitedTimeOfferOpenLevel", kLevels};
// The start and the end are checked one by one, never against each other. The code that reads both
// has to cope with an end that comes before the start.
inline constexpr ConfigKey<int> LimitedTimeOfferStartTime{"LimitedTimeOfferStartTime", kStartTimes};
inline constexpr ConfigKey<int> LimitedTimeOfferEndTime{"LimitedTimeOfferEndTime", kEndTimes};
inline constexpr ConfigKey<int> LimitedTimeOfferReward{"LimitedTimeOfferReward", kDataVersions};

// Level map
inline constexpr ConfigKey<bool> SagaChestEnabled{"SagaChestEnabled"};
inline constexpr ConfigKey<int> SagaChestOpenLevel{"SagaChestOpenLevel", kLevels};
inline constexpr ConfigKey<int> SagaChestJson{"SagaChestJson", kDataVersions};
// A text despite its name, so a slip in its JSON does not show when the key is read but when its
// user parses it. SagaChestJson above is a number.
inline constexpr ConfigKey<std::string> SagaChestRewardJson{"SagaChestRewardJson"};
inline constexpr ConfigKey<bool> SagaChestAdStepEnabled{"SagaChestAdStepEnabled"};
inline constexpr ConfigKey<bool> SagaCoinIconsEnabled{"SagaCoinIconsEnabled"};

// Lives
inline constexpr ConfigKey<bool> LifeEnabled{"LifeEnabled"};
inline constexpr ConfigKey<int> LifeOpenLevel{"LifeOpenLevel", kLevels};
inline constexpr ConfigKey<int> LifeCoinCost{"LifeCoinCost", kPrices};
inline constexpr ConfigKey<bool> LifeScreenUnlimitedLifeEnabled{"LifeScreenUnlimitedLifeEnabled"};

// Energy
inline constexpr ConfigKey<bool> Energy_IsEnabled{"Energy_IsEnabled"};
inline constexpr ConfigKey<int> Energy_OpenLevel{"Energy_OpenLevel", kLevels};
inline constexpr ConfigKey<int> Energy_CostPerLevel{"Energy_CostPerLevel", {0, 100}};
// At least 1, so a fill ratio can be divided by it without a check for zero.
inline constexpr ConfigKey<int> Energy_BarCapacity{"Energy_BarCapacity", {1, 1000}};
// The one energy setting that may be negative. Its user has to deal with -1 before treating the
// value as a count. It is not compared with the bar's capacity either, and may exceed it.
inline constexpr ConfigKey<int> Energy_StartingCount{"Energy_StartingCount", {-1, 1000}};
// At least 1, which lets elapsed time be divided by the interval. Lowering the bound to 0 would
// take that guarantee away.
inline constexpr ConfigKey<int> Energy_RefillIntervalMinutes{"Energy_RefillIntervalMinutes", {1, 1440}};
// At least 1, so a refill always adds something.
inline constexpr ConfigKey<int> Energy_RefillIntervalAmount{"Energy_RefillIntervalAmount", {1, 1000}};
inline constexpr ConfigKey<bool> Energy_RWDailyLimitEnabled{"Energy_RWDailyLimitEnabled"};
inline constexpr ConfigKey<int> Energy_RWCountPerDay{"Energy_RWCountPerDay", {0, 100}};
// Zero is allowed here, unlike in the plain refill interval above, so test for it before dividing
// by this one.
inline constexpr ConfigKey<int> Energy_RWRefillIntervalMinutes{"Energy_RWRefillIntervalMinutes", {0, 1440}};
inline constexpr ConfigKey<int> Energy_RWRefillGainAmount{"Energy_RWRefillGainAmount", {0, 1000}};
inline constexpr ConfigKey<bool> Energy_IsCoinPurchaseScreenEnabled{"Energy_IsCoinPurchaseScreenEnabled"};
inline constexpr ConfigKey<int> Energy_CoinPurchaseCoinAmount{"Energy_CoinPurchaseCoinAmount", kPrices};
// Both halves of the exchange, the coins and the energy, may be 0, and they are checked
// separately.
inline constexpr ConfigKey<int> Energy_CoinPurchaseEnergyAmount{"Energy_CoinPurchaseEnergyAmount", {0, 1000}};
inline constexpr ConfigKey<bool> Energy_IsNotificationEnabled{"Energy_IsNotificationEnabled"};

// Daily features
inline constexpr ConfigKey<bool> DailyRewardEnabled{"DailyRewardEnabled"};
inline constexpr ConfigKey<int> DailyRewardJson{"DailyRewardJson", kDataVersions};
inline constexpr ConfigKey<bool> DailyQuestEnabled{"DailyQuestEnabled"};

// Fortune wheel
inline constexpr ConfigKey<bool> FortuneWheel_IsEnabled{"FortuneWheel_IsEnabled"};
inline constexpr ConfigKey<int> FortuneWheel_OpenLevel{"FortuneWheel_OpenLevel", kLevels};
inline constexpr ConfigKey<int> FortuneWheel_StartTime{"FortuneWheel_StartTime", kStartTimes};
inline constexpr ConfigKey<int> FortuneWheel_EndTime{"FortuneWheel_EndTime", kEndTimes};
// The list is checked as JSON only. Neither the number of entries nor their sum is tested when the
// key is read.
inline constexpr ConfigKey<Json> FortuneWheel_RewardedSpinProbabilities{"FortuneWheel_RewardedSpinProbabilities"};
inline constexpr ConfigKey<Json> FortuneWheel_TicketedSpinProbabilities{"FortuneWheel_TicketedSpinProbabilities"};

// Multipliers
inline constexpr ConfigKey<bool> X2Multiplier_IsEnabled{"X2Multiplier_IsEnabled"};
inline constexpr ConfigKey<int> X2Multiplier_OpenLevel{"X2Multiplier_OpenLevel", kLevels};
inline constexpr ConfigKey<int> X2Multiplier_StartTime{"X2Multiplier_StartTime", kStartTimes};
inline constexpr ConfigKey<int> X2Multiplier_EndTime{"X2Multiplier_EndTime", kEndTimes};
inline constexpr ConfigKey<bool> X2AndLevelRaceAutoPopUpEnabled{"X2AndLevelRaceAutoPopUpEnabled"};
inline constexpr ConfigKey<bool> MultiplierGageEnabled{"MultiplierGageEnabled"};
inline constexpr ConfigKey<bool> LevelTypeMultiplierEnabled{"LevelTypeMultiplierEnabled"};
inline constexpr ConfigKey<int> LevelTypeMultiplierOpenLevel{"LevelTypeMultiplierOpenLevel", kLevels};
inline constexpr ConfigKey<bool> WinStreakMultiplierEnabled{"WinStreakMultiplierEnabled"};
inline constexpr ConfigKey<int> WinStreakMultiplierOpenLevel{"WinStreakMultiplierOpenLevel", kLevels};
inline constexpr ConfigKey<bool> MultiplierPlatform_IsEnabled{"MultiplierPlatform_IsEnabled"};
inline constexpr ConfigKey<int> MultiplierPlatform_OpenLevel{"MultiplierPlatform_OpenLevel", kLevels};
inline constexpr ConfigKey<int> MultiplierPlatform_StartTime{"MultiplierPlatform_StartTime", kStartTimes};
inline constexpr ConfigKey<int> MultiplierPlatform_EndTime{"MultiplierPlatform_EndTime", kEndTimes};
// Served as text and returned unparsed, as is the reward data of the golden pass.
inline constexpr ConfigKey<std::string> MultiplierPlatform_RewardData{"MultiplierPlatform_RewardData"};

// Streak power-ups
inline constexpr ConfigKey<bool> HyperchargeEnabled{"HyperchargeEnabled"};
inline constexpr ConfigKey<int> HyperchargeOpenLevel{"HyperchargeOpenLevel", kLevels};
inline constexpr ConfigKey<bool> HyperstrikeEnabled{"HyperstrikeEnabled"};
inline constexpr ConfigKey<int> HyperstrikeOpenLevel{"HyperstrikeOpenLevel", kLevels};
// At least 1, so a streak of 0 can never already meet the target.
inline constexpr ConfigKey<int> HyperstrikeTargetStreak{"HyperstrikeTargetStreak", {1, 100}};

// League
inline constexpr ConfigKey<int> TournamentOpenLevel{"TournamentOpenLevel", kLevels};
inline constexpr ConfigKey<bool> Tournament1Enabled{"Tournament1Enabled"};
inline constexpr ConfigKey<bool> Tournament2Enabled{"Tournament2Enabled"};
inline constexpr ConfigKey<int> Tournament1Difficulty{"Tournament1Difficulty", kDifficulties};
inline constexpr ConfigKey<int> Tournament2Difficulty{"Tournament2Difficulty", kDifficulties};
inline constexpr ConfigKey<int> Tournament3Difficulty{"Tournament3Difficulty", kDifficulties};

// Live events
inline constexpr ConfigKey<bool> StarCollectionEnabled{"StarCollectionEnabled"};
inline constexpr ConfigKey<int> StarCollectionOpenLevel{"StarCollectionOpenLevel", kLevels};
inline constexpr ConfigKey<int> StarCollectionDifficulty{"StarCollectionDifficulty", kDifficulties};
inline constexpr ConfigKey<bool> WinStreakEventDayEnabled{"WinStreakEventDayEnabled"};
inline constexpr ConfigKey<bool> WinStreakEventNightEnabled{"WinStreakEventNightEnabled"};
inline constexpr ConfigKey<int> WinStreakEventOpenLevel{"WinStreakEventOpenLevel", kLevels};
inline constexpr ConfigKey<bool> RewardedWSBEnabled{"RewardedWSBEnabled"};
inline constexpr ConfigKey<bool> WSBExtraBotDropEnabled{"WSBExtraBotDropEnabled"};
inline constexpr ConfigKey<bool> LevelRaceEnabled{"LevelRaceEnabled"};
inline constexpr ConfigKey<int> LevelRaceOpenLevel{"LevelRaceOpenLevel", kLevels};
inline constexpr ConfigKey<int> LevelRaceJson{"LevelRaceJson", kDataVersions};
inline constexpr ConfigKey<bool> SurvivorEventEnabled{"SurvivorEventEnabled"};
inline constexpr ConfigKey<int> SurvivorEventOpenLevel{"SurvivorEventOpenLevel", kLevels};
// At least 1, while the seasonal event's level duration further down also accepts 0.
inline constexpr ConfigKey<int> SurvivorEventLevelDuration{"SurvivorEventLevelDuration", {1, 3600}};
inline constexpr ConfigKey<bool> SurvivorEventAutoPopUpEnabled{"SurvivorEventAutoPopUpEnabled"};
// GetJson returns a reference to the parsed value kept for the run, so repeated reads do not parse
// the levels again.
inline constexpr ConfigKey<Json> SurvivorLevelsJson{"SurvivorLevelsJson"};

// Seasonal event and golden pass
inline constexpr ConfigKey<bool> SeasonalEventEnabled{"SeasonalEventEnabled"};
inline constexpr ConfigKey<int> SeasonalEventOpenLevel{"SeasonalEventOpenLevel", kLevels};
inline constexpr ConfigKey<int> SeasonalEventType{"SeasonalEventType", {0, 100}};
// Uses the range of the start times, so the -1 that makes other features endless is refused here
// and the packed end time takes its place.
inline constexpr ConfigKey<int> SeasonalEventEndTime{"SeasonalEventEndTime", kStartTimes};
// Zero passes, so the event may be given no length at all.
inline constexpr ConfigKey<int> SeasonalEventDuration{"SeasonalEventDuration", {0, 31536000}};
inline constexpr ConfigKey<int> SeasonalEventLevelDuration{"SeasonalEventLevelDuration", {0, 3600}};
inline constexpr ConfigKey<int> SeasonalEventStage1Points{"SeasonalEventStage1Points", kPoints};
inline constexpr ConfigKey<int> SeasonalEventStage2Points{"SeasonalEventStage2Points", kPoints};
inline constexpr ConfigKey<int> SeasonalEventConstantProgress{"SeasonalEventConstantProgress", kPoints};
inline constexpr ConfigKey<std::string> SeasonalEventGamePlayDurations{"SeasonalEventGamePlayDurations"};
inline constexpr ConfigKey<bool> GoldenPass_IsEnabled{"GoldenPass_IsEnabled"};
inline constexpr ConfigKey<int> GoldenPass_OpenLevel{"GoldenPass_OpenLevel", kLevels};
inline constexpr ConfigKey<int> GoldenPass_StartTime{"GoldenPass_StartTime", kStartTimes};
// Accepts -1, unlike the end of the seasonal event, so compare with -1 before comparing with the
// clock.
inline constexpr ConfigKey<int> GoldenPass_EndTime{"GoldenPass_EndTime", kEndTimes};
inline constexpr ConfigKey<std::string> GoldenPass_RewardData{"GoldenPass_RewardData"};

}  // namespace lark::inline framework::ConfigKeys
