/*
 * Plays the consent dialogue, the tracking prompt and the ad privacy settings. The player's choice
 * is written to the app's preferences, and that stored text is what Initialize later looks for to
 * decide whether to ask again. The banner and the status callback answer after the call has
 * returned or not at all, so callers must not wait on them in place.
 */
#include "platform/desktop/desktop_consent.h"

#include "engine/core/guid.h"
#include "platform/preferences.h"

namespace lark::platform {
namespace {

constexpr const char* kTcfStringKey = "IABTCF_TCString";

}  // namespace

Answer<ConsentStatus> DesktopConsentSdk::Initialize() {
  // A scripted error leaves the service uninitialised, and the status carries the error's text
  // alone.
  _initialized = error.empty();
  if (!_initialized) return AnswerLater(ConsentStatus{.error = error});
  return AnswerLater(
      ConsentStatus{.bannerRequired = bannerRequired, .shouldCollectConsent = !Prefs().HasKey(kTcfStringKey)});
}

Answer<ConsentResponse> DesktopConsentSdk::ShowFirstLayer() {
  const std::vector<std::string> services = {"Personalised ads", "Usage analytics", "Crash reports"};
  const Answer<ConsentResponse> answer;
  // The closure holds its own copy of the answer and resolves it when the banner reports the
  // choice.
  showBanner(services, [answer, services](bool accepted) {
    ConsentResponse response{.userInteraction = accepted ? "AcceptAll" : "DenyAll", .controllerId = NewGuid()};
    for (const std::string& service : services) response.consents.push_back({service, accepted});
    // Stored for a refusal too, as "desktop.DenyAll", so either choice stops Initialize from
    // asking for consent again. Written before Resolve, so whoever waits for the answer can
    // already read it.
    Prefs().SetString(kTcfStringKey, "desktop." + response.userInteraction);
    answer.Resolve(std::move(response));
  });
  return answer;
}

Answer<std::string> DesktopConsentSdk::GetTcfString() { return AnswerLater(Prefs().GetString(kTcfStringKey)); }

void DesktopConsentSdk::Script(ScriptKeys& keys) {
  keys.Read("banner_required", bannerRequired);
  keys.Read("error", error);
}

void DesktopTrackingPermission::GetAuthorizationStatus(std::function<void(const std::string&)> onStatus) {
  // With an empty status the callback is never called. The status is copied now, so a later script
  // does not change an answer on its way.
  if (!status.empty()) Later([onStatus, status = status] { onStatus(status); });
}

Json DesktopAdPrivacy::Report() {
  return {{"has_user_consent", hasUserConsent},
          {"do_not_sell", doNotSell},
          {"user_id", userId},
          {"data_processing_options", dataProcessing.options}};
}

}  // namespace lark::platform
