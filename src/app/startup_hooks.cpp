/*
 * Starts the program's modules by calling their set-up functions in two fixed sequences, one for
 * before the first scene and one for after it. Both sequences go through Run, which calls the
 * hooks one after another, each under Guard. Hooks take no arguments and return nothing, so a
 * hook's place in the list is the only thing here that says what it relies on. The second sequence
 * builds on the first, so the caller has to keep them in that order. Besides the lists, the code
 * defines one hook of its own, which joins the boosters of the game scene to the daily quests.
 */
#include "app/startup_hooks.h"

#include <initializer_list>

#include "app/flow_item_inventory.h"
#include "app/screen_table.h"
#include "engine/core/error.h"
#include "features/daily_quests/daily_quest_helper.h"
#include "features/element_progress/element_progress_helper.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "features/energy/energy_notification.h"
#include "features/hub/kivo_feature_hub.h"
#include "features/hyper_charge/hyper_charge_helper.h"
#include "features/hyper_charge/hyper_charge_screens.h"
#include "features/hyperstrike/hyperstrike_helper.h"
#include "features/league/league_helper.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "features/level_race/level_race_helper.h"
#include "features/level_race/screens/complete_banner.h"
#include "features/level_won/league_level_success_screen.h"
#include "features/limited_time_offer/limited_time_offer_helper.h"
#include "features/lives/life_hud.h"
#include "features/lives/life_system_helper.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/win_streak_multiplier_bar.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "features/multiplier_platform/multiplier_platform_fail_warning.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/star_collection/star_collection_helper.h"
#include "features/survivor/survivor_event_helper.h"
#include "features/survivor/survivor_levels.h"
#include "features/survivor/survivor_transition.h"
#include "features/win_streak_event/screens/balloon_widgets.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/attribution_helper.h"
#include "framework/analytics/firebase_analytics_platform.h"
#include "framework/analytics/kivo_analytics.h"
#include "framework/analytics/server_analytics_platform.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/sdk_key_manager.h"
#include "framework/content/remote_content_system.h"
#include "framework/debug/framework_debug_options.h"
#include "framework/debug/sr_options.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/flow/menu_flow_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_success_streak_counter.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/logging/kivo_log_handler.h"
#include "framework/logging/logger_bootstrap.h"
#include "framework/migration/migration_checker.h"
#include "framework/notifications/daily_reminder_helper.h"
#include "framework/notifications/notification_helper.h"
#include "framework/persistence/unsaved_notice.h"
#include "framework/rewards/curved_collect2.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/event_manager.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/force_update_manager.h"
#include "framework/startup/splash_controller.h"
#include "framework/telemetry/memory_tracker.h"
#include "framework/telemetry/playtime_counter.h"
#include "framework/telemetry/retention_helper.h"
#include "framework/telemetry/segmentation_helper.h"
#include "framework/time/timer_helper.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "gameplay/boosters/booster_controller.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/scene/rules_features.h"
#include "gameplay/survivor/survivor_analytics.h"
#include "gameplay/survivor/survivor_fail_warning.h"
#include "menu/feedback/feedback_popup.h"
#include "menu/scene/enter_gameplay_helper.h"
#include "menu/skins/skin_helper.h"
#include "monetization/ads/ad_manager.h"
#include "monetization/ads/axon_event_tracker.h"
#include "monetization/ads/external_networks_adapter.h"
#include "monetization/ads/skip_ad_ticket_adapter.h"
#include "monetization/end_game_offer/end_game_special_offer_item.h"
#include "monetization/end_game_offer/level_fail_end_game_offer_helper.h"
#include "monetization/end_game_offer/warning_views.h"
#include "monetization/free_chest/free_chest_screens.h"
#include "monetization/purchases/iap_helper.h"
#include "monetization/purchases/ltv_tracker.h"
#include "monetization/special_offers/special_offer_helper.h"
#include "monetization/subscriptions/subscription_helper.h"

namespace lark::app {
namespace {

// Takes plain function pointers, so an entry has to be a free function, a static member function
// or a lambda without captures, with no parameters and a void result. Default arguments don't
// count, because a pointer doesn't carry them. A hook that needs an argument is wrapped in a
// lambda, as the one for MenuFlowManagerBase::Initialize is. The list's array lives only until the
// call to Run ends, which is enough because nothing keeps it.
void Run(std::initializer_list<void (*)()> hooks) {
  // Each hook gets a Guard of its own instead of one around the whole loop, so a failure that
  // Guard catches ends that hook alone. Guard's answer, whether the call worked, is dropped. If
  // InventoryHelper::Init fails, for example, the menu flow hook after it is still called. A hook
  // therefore can't take it as given that those before it succeeded, only that they had their
  // turn.
  for (const auto hook : hooks) Guard(hook);
}

// The quests count boosters, which the game scene uses.
void CountBoostersForDailyQuests() {
  // Every run of this hook adds a handler, so it belongs in the list once; with two handlers, one
  // used booster would be reported to the quests twice. The app is given as the owner, not a scene
  // or a node, since the hook runs before the first scene and is not run again for later ones. The
  // handler captures nothing, so it has no object to outlive.
  gameplay::BoosterController::OnBoosterUsed().Subscribe(Owner::App(), [](gameplay::BoosterType type) {
    // The quests are handed the type as a plain int, so what they count by is the number behind
    // BoosterType: a type whose value is 2 arrives as 2. Renumbering the types changes what the
    // quests receive, and the compiler won't point it out.
    features::DailyQuestHelper::OnBoosterUsed(static_cast<int>(type));
  });
}

}  // namespace

// clang-format off: one hook a line

// The order matters, since handlers run in the order they were added.
void RunHooksBeforeFirstScene() {
  // Swapping two entries still compiles but can change what the game does. LevelHelper::Initialize
  // stands ahead of LeagueHelper::Init, for instance, so where both listen to one event, the level
  // system hears it first. Some modules have several entries that keep their own order, such as
  // DailyQuestHelper with Init before AddListeners. A new hook goes below whatever it uses and
  // above MigrationChecker::Init, or its module would register its migrations too late for the
  // check.
  Run({
      // Logging comes first, so that every later failure is written down.
      LoggerBootstrap::Init, KivoLogHandler::Init, KIVOMainThreadDispatcher::Initialize,

      // Analytics, which holds what the hooks below send until the player's consent, and the app's life cycle.
      AnalyticsManager::HoldUntilConsent,
      FocusHelper::Init, VersionHelper::AddToInitializables, Analytics::InitInternal,
      FirebaseAnalyticsPlatform::AddSelf, ServerAnalyticsPlatform::AddSelf, KivoAnalytics::InitializeOnLoad,
      AttributionHelper::Init, NotificationHelper::AddSelf, NotificationScheduler::Setup,

      // The framework: the inventory before anything that grants, the screens before the menu flow, that before
      // challenge mode, and the level system before everything else that hears of a win.
      SceneHandler::Init,
      EventManager::Init,
      DefineScreens,
      ScreenManager::Init,
      SDKKeyManager::CheckForData,
      LevelHelper::Initialize,
      InventoryHelper::Init,
      [] { MenuFlowManagerBase::Initialize(FlowItemInventory::GetFlowItems); },
      DynamicFlowItem::Init,
      ChallengeModeAdapter::Initialize,
      LevelAddressableHelper::AddToInitializer,
      LevelFolderDesicederGame::InitLevelDecider,
      LevelSuccessStreakCounter::Init,
      InGameAppKillChecker::Init,
      UnsavedNotice::Init,
      AddFrameworkDebugOptions,

      // Rewards.
      CurvedCollect2Manager::Init,

      // Sound.
      AudioManager::Init,

      // Online services.
      ForceUpdateManager::Init,
      RemoteContentSystem::AddToInitializer,
      RetentionHelper::AddToInitializer,
      PlaytimeCounter::AddToInitializer,
      SegmentationHelper::Init,
      MemoryTracker::Init,
      SceneMemoryTracker::Init,
      SROptions::Init,

      // Ads, purchases and the shop.
      monetization::AxonEventTracker::Init,
      monetization::AdManager::AddSelf,
      monetization::AdManagerExternalNetworksAdapter::AddSelf,
      monetization::IAPHelper::AddToInitializer,
      monetization::LTVTracker::RegisterToEvents,
      monetization::SkipAdTicketAdapter::RegisterToIAPHelper,
      monetization::SubscriptionHelper::Init,
      monetization::AddFreeChestToShop,
      monetization::LevelFailEndGameOfferHelper::Init,
      monetization::EndGameSpecialOfferItem::DefineBanners,
      monetization::DefinePlainWarningViews,
      monetization::SpecialOfferHelper::Init,

      // Features.
      features::KivoFeatureHub::Init,
      features::MultiplierPlatformHelper::Init,
      features::MultiplierPlatformFailWarningHelper::Init,
      features::EnergyHelper::Init,
      features::EnergyManager::Init,
      features::LifeSystemHelper::AddToInitializer,
      features::DefineLifeWarnings,
      features::LeagueHelper::Init,
      features::TournamentScreenHelper::Init,
      features::MultiplierManager::Init,
      features::WinStreakMultiplierManager::Init,
      features::WinStreakMultiplierBar::AddWarnings,
      features::ElementProgressHelper::Init,
      features::StarCollectionHelper::Init,
      features::DailyQuestHelper::Init,
      features::DailyQuestHelper::AddListeners,
      features::LeagueLevelSuccessScreen::RegisterToGameEventHub,
      features::LimitedTimeOfferHelper::Init,
      features::LevelRaceHelper::Init,
      features::LevelRaceCompleteBanner::DefineTemplate,
      features::SurvivorEventHelper::Init,
      features::SurvivorEventLevelLoader::InitLevelDecider,
      features::SurvivorTransitionMono::DefineTemplate,
      features::HyperChargeHelper::Initialize,
      features::DefineHyperChargeWarningViews,
      features::HyperstrikeHelper::Initialize,
      features::WinStreakEventHelper::Init,
      features::WinStreakEventCompleteBanner::DefineTemplates,

      // The menu.
      menu::EnterGameplayHelper::Init,
      menu::SkinHelper::Init,
      menu::FeedbackPopup::Init,

      // Gameplay.
      gameplay::ConnectRulesToFeatures,
      gameplay::PoolManager::Init,
      gameplay::Oracle::Init,
      gameplay::GameManager::AddDebugOptions,
      gameplay::SurvivorEventAnalyticsHelper::Init,
      gameplay::FailWarningSurvivorEvent::Init,
      CountBoostersForDailyQuests,

      // Last, once every module has said how its old saves migrate.
      MigrationChecker::Init,
  });
}

// Needs RunHooksBeforeFirstScene to have finished. LimitedTimeOfferHelper shows why: its Init is
// in the earlier list and its LateInit in this one. By the same order, the notification hooks of
// the first list have had their turn before the daily reminder and the energy notifications are
// set up here.
void RunHooksAfterFirstScene() {
  // SplashController::Init comes last, so the other four hooks have been called by the time it
  // runs. It is called even when one of them fails, since Run carries on after a guarded failure.
  Run({
      TimerHelper::Init,
      DailyReminderHelper::Init,
      features::EnergyNotificationSchedulerHelper::Init,
      features::LimitedTimeOfferHelper::LateInit,
      SplashController::Init,
  });
}

// clang-format on

}  // namespace lark::app
