/*
 * Runs the consent step as a chain of coroutines: Ask sets the ad privacy flags, then picks the
 * game's own screen, the SDK's banner or no question. Both ways of asking report the answer to
 * analytics, and held events are released only after the chain ends. The do-not-sell choice lives
 * in the ad privacy settings and in the preference store, and StoreDoNotSell changes both
 * together.
 */
#include "framework/privacy/consent_helper.h"

#include "engine/core/formats.h"
#include "engine/core/json.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/privacy/privacy_screen_parameters.h"
#include "framework/screens/screen_manager.h"
#include "platform/consent.h"

namespace lark::inline framework {
namespace {

const PersistedItem<bool> kIsConsentShowed{"IsConsentShowed", false};
const PersistedItem<bool> kDoNotSell{"IsApplovinDoNotSell", false};

void StoreDoNotSell(bool value) {
  platform::AdPrivacy().doNotSell = value;
  PersistenceManager::Set(kDoNotSell, value);
}

Task AskOnOwnScreen(bool showDoNotSell) {
  // An earlier acceptance ends the task at once, with no screen and no event.
  if (PersistenceManager::Get(kIsConsentShowed)) co_return;
  const Answer<> accepted;
  ScreenManager::ShowScreen(ScreenType::ConsentScreen, ConsentScreenParameters(showDoNotSell, accepted.Resolver()));
  co_await accepted;
  AnalyticsManager::SendEvent("consent_accepted", {{"regulation", showDoNotSell ? "ccpa" : "standard"}});
  // Stored only after the answer, so a player who quits with the screen open is asked again.
  PersistenceManager::Set(kIsConsentShowed, true);
}

Task AskOnBanner() {
  const platform::ConsentResponse response = co_await platform::ConsentSdk().ShowFirstLayer();
  StoreDoNotSell(false);
  Json consents = Json::object();
  for (const auto& [name, granted] : response.consents) {
    Log::Info("{} {}", name, FormatBool(granted));
    // The answers are gathered by name into one object, which is sent as a single text parameter.
    consents[name] = FormatBool(granted);
  }
  AnalyticsManager::SendEvent("usercentrics", {},
                              {{"user_interaction", response.userInteraction},
                               {"controller_id", response.controllerId},
                               {"consents", consents.dump()}});
}

Task Ask(bool shouldShowUserCentrics, bool showDoNotSell, bool isBlockedUser) {
  platform::AdPrivacy().hasUserConsent = true;
  // Restores the choice of an earlier run before any question, since the paths that ask nothing
  // would not set it.
  platform::AdPrivacy().doNotSell = PersistenceManager::Get(kDoNotSell);
  if (!shouldShowUserCentrics) co_return co_await AskOnOwnScreen(showDoNotSell);
  // A replaced user is asked again, by the SDK that the first consent step has started.
  if (isBlockedUser && platform::ConsentSdk().IsInitialized()) co_return co_await AskOnBanner();

  const platform::ConsentStatus status = co_await platform::ConsentSdk().Initialize();
  // An SDK that fails to start falls back to the own screen, which still appears only if it was
  // not accepted before.
  if (status.error) {
    Log::Info("{}", *status.error);
    co_await AskOnOwnScreen(showDoNotSell);
  } else if (status.bannerRequired && status.shouldCollectConsent) {
    co_await AskOnBanner();
  }
}

}  // namespace

Task ConsentHelper::ProcessConsent(bool shouldShowUserCentrics, bool showDoNotSell, bool isBlockedUser) {
  co_await Ask(shouldShowUserCentrics, showDoNotSell, isBlockedUser);
  // Reached on the paths that ask nothing too, so held events do not wait for an answer that will
  // not come.
  AnalyticsManager::ReleaseAfterConsent();
}

void ConsentHelper::SetApplovinDoNotSell(bool value) {
  StoreDoNotSell(value);
  AnalyticsManager::SendEvent("set_do_not_sell", {}, {{"status", FormatBool(value)}});
}

}  // namespace lark::inline framework
