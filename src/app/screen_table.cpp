/*
 * Pairs screen types with the classes that show them, one call of ScreenManager::Define to a row.
 * The template argument is the class and the first argument the type; after them may come
 * settings, and then a value that tells apart the rows of a shared class. Several types may share
 * one class, so a class name alone does not say which screen is meant, and a change to a shared
 * class reaches all its types.
 */
#include "app/screen_table.h"

#include "features/daily_quests/daily_quest_reminder_screen.h"
#include "features/daily_quests/daily_quest_screen.h"
#include "features/daily_reward/daily_reward_screen.h"
#include "features/end_game_offer/end_game_offer_screen.h"
#include "features/energy/energy_screens.h"
#include "features/fortune_wheel/fortune_wheel_intro.h"
#include "features/fortune_wheel/fortune_wheel_screen.h"
#include "features/hyper_charge/hyper_charge_screens.h"
#include "features/hyperstrike/hyperstrike_screens.h"
#include "features/league/screens/intro_screen.h"
#include "features/league/screens/leaderboard_screen.h"
#include "features/league/screens/participating_screen.h"
#include "features/league/screens/rank_screen.h"
#include "features/league/screens/result_screen.h"
#include "features/level_race/screens/claim_screen.h"
#include "features/level_race/screens/intro_screen.h"
#include "features/level_race/screens/leaderboard_end_screen.h"
#include "features/level_race/screens/leaderboard_screen.h"
#include "features/level_won/cargo_gift_box_screen.h"
#include "features/level_won/league_level_success_screen.h"
#include "features/limited_time_offer/limited_time_offer_screen.h"
#include "features/lives/life_screen.h"
#include "features/multiplier/multiplier_screens.h"
#include "features/multiplier_platform/platform_screens.h"
#include "features/shop/shop_screen.h"
#include "features/star_collection/screens/star_collection_screens.h"
#include "features/survivor/survivor_screens.h"
#include "features/win_streak_event/screens/entry_screens.h"
#include "features/win_streak_event/screens/event_screen.h"
#include "features/win_streak_event/screens/prize_screen.h"
#include "framework/privacy/consent_screens.h"
#include "framework/privacy/privacy_screens.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/startup_screens.h"
#include "gameplay/hud/hyper_charge_strike.h"
#include "menu/feedback/feedback_popup.h"
#include "menu/profile/profile_screen.h"
#include "menu/rate_us/rate_us_screen.h"
#include "menu/rewards/reward_screen.h"
#include "menu/saga/saga_chest_screen.h"
#include "menu/settings/quit_screen.h"
#include "menu/settings/settings_screen.h"
#include "services/free_chest/free_chest_screens.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/purchase_result_screens.h"
#include "services/skins/skin_screens.h"
#include "services/special_offers/special_offer_screen.h"
#include "services/subscriptions/subscription_screens.h"

namespace lark::app {

// A row reads: ScreenManager::Define<ShopScreen>(ScreenType::ShopScreen, {.isFullScreen = true});
void DefineScreens() {
  // Start-up and privacy.
  ScreenManager::Define<ConnectionProblemsScreen>(ScreenType::ConnectionProblems);
  // The same class as in the row above, under a second type. Neither row passes a value, so
  // nothing given here tells the two apart.
  ScreenManager::Define<ConnectionProblemsScreen>(ScreenType::ConnectionProblemsScreenInitial);
  ScreenManager::Define<ConsentScreen>(ScreenType::ConsentScreen);
  // Consent has two classes for its two types, unlike the connection problems above, so the class
  // already settles which of the two is shown.
  ScreenManager::Define<ConsentCCPAScreen>(ScreenType::ConsentCCPAScreen);
  ScreenManager::Define<PrivacySettingsScreen>(ScreenType::PrivacySettingsScreen);
  ScreenManager::Define<DoNotSellScreen>(ScreenType::DoNotSellScreen);
  ScreenManager::Define<OptOutScreen>(ScreenType::OptOutScreen);
  ScreenManager::Define<PortabilityScreen>(ScreenType::PortabilityScreen);
  ScreenManager::Define<PortabilityResultScreen>(ScreenType::PortabilityResultScreen);
  // The rows of this group name no namespace, as their classes are found from lark::app itself or
  // a namespace around it. The rows below say menu, services, features or gameplay, which also
  // keeps this ResultScreen apart from the league's.
  ScreenManager::Define<ResultScreen>(ScreenType::ResultScreen);

  // Settings, profile and rewards.
  ScreenManager::Define<menu::SettingsScreen>(ScreenType::SettingsScreen);
  ScreenManager::Define<menu::QuitScreen>(ScreenType::QuitScreen);
  ScreenManager::Define<menu::FeedbackPopup>(ScreenType::FeedbackPopup);
  ScreenManager::Define<menu::ProfileScreen>(ScreenType::ProfileScreen);
  ScreenManager::Define<menu::RewardScreen>(ScreenType::RewardScreen);
  ScreenManager::Define<menu::RateUsScreen>(ScreenType::RateUsScreen);
  // Full screen, although the type is called a pop-up. Only this row, the shop's and the two of
  // WinStreakEventScreen ask for that; the others leave isFullScreen at its default.
  ScreenManager::Define<services::SkinSelectScreen>(ScreenType::Skin_PopUp, {.isFullScreen = true});
  ScreenManager::Define<services::SkinUnlockScreen>(ScreenType::SkinUnlock_Screen);
  ScreenManager::Define<menu::SagaChestScreen>(ScreenType::SagaChestScreen);

  // Energy and lives.
  ScreenManager::Define<features::RefillEnergyScreen>(ScreenType::OutOfEnergyScreen);
  // The names cross here: the class OutOfEnergyScreen serves the type OutOfEnergyPayerScreen,
  // while the type OutOfEnergyScreen, in the row above, is served by RefillEnergyScreen. Pairing
  // them by name alone would swap the two screens.
  ScreenManager::Define<features::OutOfEnergyScreen>(ScreenType::OutOfEnergyPayerScreen);
  ScreenManager::Define<features::EnergyExistPopUpScreen>(ScreenType::EnergyExistPopUpScreen);
  ScreenManager::Define<features::LifeScreen>(ScreenType::LifeScreen);

  // The wheel of luck.
  ScreenManager::Define<features::FortuneWheelScreen>(ScreenType::FortuneWheelScreen);
  ScreenManager::Define<features::FortuneWheelIntroScreen>(ScreenType::FortuneWheelIntroScreen);

  // Losing, purchases and the shop.
  ScreenManager::Define<features::EndGameOfferScreen>(ScreenType::EndGameOfferScreen);
  // The survivor event's offer after a loss is the same class as the ordinary one. No extra value
  // is passed, so a difference between the two has to come from somewhere other than an argument
  // here.
  ScreenManager::Define<features::EndGameOfferScreen>(ScreenType::SurvivorEndGameOfferScreen);
  ScreenManager::Define<features::SurvivorEventPlayButtonIntroScreen>(ScreenType::SurvivorEventPlayButtonIntroScreen);
  ScreenManager::Define<features::SurvivorEventIntroScreen>(ScreenType::SurvivorEventIntroScreen);
  ScreenManager::Define<features::SurvivorEventProgressScreen>(ScreenType::SurvivorEventProgressScreen);
  ScreenManager::Define<features::SurvivorEventCompletedScreen>(ScreenType::SurvivorEventCompletedScreen);
  ScreenManager::Define<features::CargoGiftBoxScreen>(ScreenType::CargoGiftBoxScreen);
  ScreenManager::Define<features::ShopScreen>(ScreenType::ShopScreen, {.isFullScreen = true});
  // The types PurchaseSuccess and PurchaseFail do without the "Screen" that ends their classes'
  // names, so a search for a class name does not find the places that use the type.
  ScreenManager::Define<services::PurchaseSuccessScreen>(ScreenType::PurchaseSuccess);
  ScreenManager::Define<services::PurchaseFailedScreen>(ScreenType::PurchaseFail);
  ScreenManager::Define<services::SubscriptionScreen>(ScreenType::SubscriptionScreen);
  ScreenManager::Define<services::FreeChestScreen>(ScreenType::FreeChestScreen);
  ScreenManager::Define<services::FreeChestIntroScreen>(ScreenType::FreeChestIntroScreen);

  // Offers.
  using services::IAPItemType;
  using services::SpecialOfferScreen;
  // One class serves seven offers, and the last argument says which purchase item a row stands
  // for. The empty braces keep the default settings and hold their place, since the item has to
  // come after them. Type and item are matched by hand: SpecialOffer3 goes with special_offer_3,
  // and a slip in one number would still compile and tie the screen to another item. An eighth
  // offer needs a new type, a new item and a row that joins them.
  ScreenManager::Define<SpecialOfferScreen>(ScreenType::SpecialOffer1, {}, IAPItemType::special_offer_1);
  ScreenManager::Define<SpecialOfferScreen>(ScreenType::SpecialOffer2, {}, IAPItemType::special_offer_2);
  ScreenManager::Define<SpecialOfferScreen>(ScreenType::SpecialOffer3, {}, IAPItemType::special_offer_3);
  ScreenManager::Define<SpecialOfferScreen>(ScreenType::SpecialOffer4, {}, IAPItemType::special_offer_4);
  ScreenManager::Define<SpecialOfferScreen>(ScreenType::SpecialOffer5, {}, IAPItemType::special_offer_5);
  ScreenManager::Define<SpecialOfferScreen>(ScreenType::SpecialOffer6, {}, IAPItemType::special_offer_6);
  ScreenManager::Define<SpecialOfferScreen>(ScreenType::SpecialOffer7, {}, IAPItemType::special_offer_7);
  // This offer has a class of its own and is given no purchase item here, unlike the numbered ones
  // above.
  ScreenManager::Define<features::LimitedTimeOfferScreen>(ScreenType::LimitedTimeOfferScreen);

  // The daily features.
  ScreenManager::Define<features::DailyRewardScreen>(ScreenType::DailyRewardScreen);
  ScreenManager::Define<features::DailyQuestScreen>(ScreenType::DailyQuestScreen);
  ScreenManager::Define<features::DailyQuestReminderScreen>(ScreenType::DailyQuestReminderScreen);

  // Winning, multipliers and the league.
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Empty);
  // One class serves four types, which differ in their ending: Empty, Starter, Rookie and Trophy.
  // The leaderboard, result and participating screens below have only the last three, so there is
  // no Empty row to look for there.
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Starter);
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Rookie);
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Trophy);
  // The intro and the rank screen have a single type each, not one for each league.
  ScreenManager::Define<features::TournamentIntroScreen>(ScreenType::TournamentIntroScreen);
  ScreenManager::Define<features::LeagueRankScreen>(ScreenType::LeagueRankScreen);
  // From here three classes have a row for each of Starter, Rookie and Trophy. No argument carries
  // the league, only the type does. Another league would therefore need a row in each of these
  // three groups, and one among the success screens above.
  ScreenManager::Define<features::LeagueLeaderboradScreen>(ScreenType::LeagueLeaderboardScreen_Starter);
  ScreenManager::Define<features::LeagueLeaderboradScreen>(ScreenType::LeagueLeaderboardScreen_Rookie);
  ScreenManager::Define<features::LeagueLeaderboradScreen>(ScreenType::LeagueLeaderboardScreen_Trophy);
  ScreenManager::Define<features::LeagueResultScreen>(ScreenType::LeagueResultScreen_Starter);
  ScreenManager::Define<features::LeagueResultScreen>(ScreenType::LeagueResultScreen_Rookie);
  ScreenManager::Define<features::LeagueResultScreen>(ScreenType::LeagueResultScreen_Trophy);
  ScreenManager::Define<features::TournamentParticipatingScreen>(ScreenType::TournamentParticipatingScreen_Starter);
  ScreenManager::Define<features::TournamentParticipatingScreen>(ScreenType::TournamentParticipatingScreen_Rookie);
  ScreenManager::Define<features::TournamentParticipatingScreen>(ScreenType::TournamentParticipatingScreen_Trophy);

  // The level race.
  ScreenManager::Define<features::LevelRaceIntroScreen>(ScreenType::LevelRaceIntroScreen);
  ScreenManager::Define<features::LevelRaceLeaderboardScreen>(ScreenType::LevelRaceLeaderboardScreen);
  ScreenManager::Define<features::LevelRaceLeaderboardEndScreen>(ScreenType::LevelRaceLeaderboardEndScreen);
  ScreenManager::Define<features::LevelRaceClaimScreen>(ScreenType::LevelRaceClaimScreen);
  using features::EventStage;
  // Day and night are two types of one class, and the last argument tells the class which stage it
  // is for. The two have to agree: a type that ends in Night goes with EventStage::Night, and one
  // without an ending goes with EventStage::Day. The intro, reward and start rows below keep the
  // same pairing, and the compiler would not notice a mix-up.
  ScreenManager::Define<features::WinStreakEventScreen>(ScreenType::WinStreakEventScreen, {.isFullScreen = true},
                                                        EventStage::Day);
  // The settings belong to the row and not to the class, so isFullScreen is said again for the
  // night. Left out here, it would make the night's screen differ from the day's.
  ScreenManager::Define<features::WinStreakEventScreen>(ScreenType::WinStreakEventScreenNight, {.isFullScreen = true},
                                                        EventStage::Night);
  // These open with default settings, so they are not marked full screen as the event's main
  // screen is. The empty braces are there only because the stage comes after the settings.
  ScreenManager::Define<features::WinStreakEventIntroScreen>(ScreenType::WinStreakEventIntroScreen, {},
                                                             EventStage::Day);
  ScreenManager::Define<features::WinStreakEventIntroScreen>(ScreenType::WinStreakEventIntroScreenNight, {},
                                                             EventStage::Night);
  ScreenManager::Define<features::WinStreakEventRewardScreen>(ScreenType::WinStreakEventRewardScreen, {},
                                                              EventStage::Day);
  ScreenManager::Define<features::WinStreakEventRewardScreen>(ScreenType::WinStreakEventRewardScreenNight, {},
                                                              EventStage::Night);
  ScreenManager::Define<features::WinStreakEventStartScreen>(ScreenType::WinStreakEventStartScreen, {},
                                                             EventStage::Day);
  ScreenManager::Define<features::WinStreakEventStartScreen>(ScreenType::WinStreakEventStartScreenNight, {},
                                                             EventStage::Night);
  // With the multiplier and the star collection the rows go back to a class and a type alone, as
  // neither is split by stage.
  ScreenManager::Define<features::MultiplierIntroScreen>(ScreenType::MultiplierIntroScreen);
  ScreenManager::Define<features::MultiplierPopUp>(ScreenType::MultiplierPopUp);
  ScreenManager::Define<features::StarCollectionIntroScreen>(ScreenType::StarCollectionIntroScreen);
  ScreenManager::Define<features::StarCollectionScreen>(ScreenType::StarCollectionScreen);

  // The power-ups that fill with won levels.
  ScreenManager::Define<features::HyperChargeScreen>(ScreenType::HyperChargeScreen);
  // Hyper charge has a third row, the last in this function, for the screen shown within a level.
  // That class comes from gameplay and not from features.
  ScreenManager::Define<features::HyperChargeActivationScreen>(ScreenType::HyperChargeActivationScreen);
  // Hyperstrike's activation and tooltip rows stand further down, after the two of the multiplier
  // platform, so a change to its screens has three rows to look at.
  ScreenManager::Define<features::HyperstrikeScreen>(ScreenType::HyperstrikeScreen);
  ScreenManager::Define<features::MultiplierPlatformIntroScreen>(ScreenType::MultiplierPlatformIntroScreen);
  ScreenManager::Define<features::MultiplierPlatformInfoScreen>(ScreenType::MultiplierPlatformInfoScreen);
  ScreenManager::Define<features::HyperstrikeActivationScreen>(ScreenType::HyperstrikeActivationScreen);
  ScreenManager::Define<features::HyperstrikeTooltipScreen>(ScreenType::HyperstrikeTooltipScreen);

  // In a level.
  ScreenManager::Define<gameplay::HyperChargeInGameScreen>(ScreenType::HyperChargeInGameScreen);
}

}  // namespace lark::app
