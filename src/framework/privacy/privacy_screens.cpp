/*
 * Builds the privacy settings and the screens behind them, and runs the erasure and portability
 * requests that the player starts there. A tap starts a coroutine that holds a wait scope, asks
 * PrivacyRequests, and then either moves on or shows the failure. An accepted erasure also stops
 * the SDKs and puts up a final view with no way out, while an accepted portability request passes
 * its claim code and address to the result screen. Views that change are kept as pointers from
 * Build, so Build must come before any Prepare.
 */
#include "framework/privacy/privacy_screens.h"

#include <algorithm>
#include <cctype>

#include "framework/analytics/analytics_manager.h"
#include "framework/backend/user_data.h"
#include "framework/backend/wait_screen_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/sdk_key_manager.h"
#include "framework/logging/log.h"
#include "framework/privacy/consent_helper.h"
#include "framework/privacy/privacy_requests.h"
#include "framework/privacy/privacy_screen_parameters.h"
#include "framework/privacy/user_block_manager.h"
#include "framework/screens/screen_manager.h"
#include "framework/screens/widgets.h"
#include "kit/kit.h"
#include "platform/other_apps.h"

namespace lark::inline framework {
namespace {

using kit::Tone;

// Has to stay in capitals: what the player types is raised to upper case before the comparison, so
// a small letter here could never match.
constexpr std::string_view kPortabilityPhrase = "REQUEST MY DATA";
constexpr int kMaxEmailLength = 254;
constexpr int kMaxPhraseLength = 40;
// Above every other overlay.
constexpr int kFinalViewOrder = 1000;

void ShowFailure() { ScreenManager::ShowScreen(ScreenType::ResultScreen, ResultScreenParameters(false)); }

// The projection applies to the typed text only, and the lengths must agree: "request my data"
// passes, while the same words with a trailing space do not. The unsigned char matters because
// toupper is undefined for negative values.
bool IsPortabilityPhrase(const std::string& typed) {
  return std::ranges::equal(typed, kPortabilityPhrase, {}, [](unsigned char c) { return std::toupper(c); });
}

}  // namespace

void PrivacySettingsScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Privacy", Closer());
  kit::Hero(popup.body, "icons/shield");
  // Hands back the row's node, so that rows which PrepareOnce may hide can be kept.
  const auto addRow = [&](const char* name, const char* label, Tone tone, Action onTap) {
    return &kit::Button(popup.body, label, tone, std::move(onTap), {.name = name, .place = {.size = {820, 168}}})
                .GetNode();
  };
  // The closure copies the address key and the event name, since it runs after Build has returned.
  // When the key has no value no page opens, but the event is still sent and the screen still
  // closes.
  const auto openPage = [this](SDKSettingsKey address, const char* event) {
    return [=, this] {
      if (const auto url = SDKKeyManager::GetValueForKey(address)) platform::OtherApps().OpenUrl(*url);
      AnalyticsManager::SendEvent(event);
      HideScreen();
    };
  };
  const auto goTo = [this](ScreenType screen) {
    return [=, this] {
      ScreenManager::ShowScreen(screen);
      HideScreen();
    };
  };
  addRow("Policy", "Privacy Policy", Tone::Blue,
         openPage(SDKSettingsKey::PrivacyPolicyURL, "privacy_policy_url_clicked"));
  addRow("Terms", "Terms of Service", Tone::Blue,
         openPage(SDKSettingsKey::TermsOfServiceURL, "terms_of_service_url_clicked"));
  _doNotSellRow = addRow("DoNotSell", "Do Not Sell My Data", Tone::Purple, goTo(ScreenType::DoNotSellScreen));
  _portabilityRow = addRow("Portability", "Request My Data", Tone::Teal, goTo(ScreenType::PortabilityScreen));
  // Unlike the goTo rows, this one does not hide the settings, so they are still there if the
  // player backs out of the deletion.
  _erasureRow =
      addRow("Erasure", "Delete My Data", Tone::Red, [] { ScreenManager::ShowScreen(ScreenType::OptOutScreen); });
}

// Only visibility changes here; the rows themselves come from Build. Portability and erasure share
// one flag, so they appear or vanish together.
void PrivacySettingsScreen::PrepareOnce() {
  _doNotSellRow->SetActive(UserServerDataHelper::ShowDoNotSell());
  const bool requestsEnabled = ConfigSystem::GetBool(ConfigKeys::PrivacyButtonsEnabled);
  _portabilityRow->SetActive(requestsEnabled);
  _erasureRow->SetActive(requestsEnabled);
}

void DoNotSellScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Do Not Sell", Closer(), {.tone = Tone::Purple});
  kit::Hero(popup.body, "icons/shield");
  kit::Paragraph(popup.body, "May our ad partners use your data to choose the ads that you see?");
  kit::Caption(popup.body, "You will see as many ads either way.");
  kit::Button(popup.body, "Allow", Tone::Green, [this] { Choose(false); }, {.name = "Sell"});
  kit::Button(popup.body, "Do Not Sell", Tone::Blue, [this] { Choose(true); });
}

// The flag is the refusal, not the permission, so Allow passes false. Closing the popup without a
// choice never gets here and leaves the setting as it was.
void DoNotSellScreen::Choose(bool doNotSell) {
  ConsentHelper::SetApplovinDoNotSell(doNotSell);
  HideScreen();
}

void OptOutScreen::Build(Node& root) {
  // The close action is Finish rather than the plain closer, so backing out also completes the
  // screen for whoever opened it.
  auto& popup = kit::Popup(root, "Delete My Data", Bind(&OnCompleteScreen::Finish), {.tone = Tone::Red});
  kit::Hero(popup.body, "icons/warning");
  kit::Paragraph(popup.body, "Your progress, coins and purchases will be deleted for good. This cannot be undone.");
  _email = &kit::InputField(popup.body, {.placeholder = "Your email address", .maxLength = kMaxEmailLength});
  kit::Button(popup.body, "Delete", Tone::Red, Bind(&OptOutScreen::OnDataDeleteClick));
}

// A second tap while a request is under way is ignored; without the check it would start another
// erasure and replace the running routine.
void OptOutScreen::OnDataDeleteClick() {
  if (!_request.IsRunning()) _request = Start(RequestErasure());
}

Task OptOutScreen::RequestErasure() {
  // Lives until the coroutine ends, so every way out, failures included, also ends the wait.
  const WaitScreenManager::Scope waiting;
  // Stays false when the call throws, so an exception and a refusal by the backend lead to the
  // same failure screen.
  bool accepted = false;
  try {
    accepted = co_await PrivacyRequests::RequestErasure(_email->GetText());
  } catch (const std::exception& error) {
    Log::Error(error, "{}", error.what());
  }
  // Returns without hiding this screen, so the typed address is kept for another try.
  if (!accepted) co_return ShowFailure();
  HideScreen();
  // Has to precede StopAllSdksNow, which switches analytics collection off.
  AnalyticsManager::SendEvent("rtbf_request");
  UserBlockManager::StopAllSdksNow();
  // Comes last because it stops game time for the rest of the run.
  UserBlockManager::OptOutForceQuit();
}

void PortabilityScreen::Build(Node& root) {
  // No closer is given, so leaving goes through Cancel, which records the event first.
  auto& popup = kit::Popup(root, "Request My Data", {}, {.tone = Tone::Teal});
  kit::Hero(popup.body, "icons/shield");
  kit::Paragraph(popup.body,
                 fmt::format("To get a copy of the data that we keep about you, type\n<b>{}</b>", kPortabilityPhrase));
  _phrase = &kit::InputField(popup.body, {.placeholder = "Type it here", .maxLength = kMaxPhraseLength});
  _errorMessage = &kit::Caption(popup.body);
  _errorMessage->SetColor(kit::PaletteOf(Tone::Red).lip);
  auto& buttons = kit::Row(popup.body);
  const Place half{.size = kit::kHalfButtonSize};
  kit::Button(buttons, "Cancel", Tone::Blue, Bind(&PortabilityScreen::OnCancel), {.name = "Close", .place = half});
  kit::Button(buttons, "Request", Tone::Green, Bind(&PortabilityScreen::OnAccept), {.name = "Accept", .place = half});
}

// Hides an error left from an earlier showing. The typed phrase is not cleared.
void PortabilityScreen::Prepare(const BaseScreenParameters&) { _errorMessage->GetNode().SetActive(false); }

void PortabilityScreen::ShowError(std::string text) {
  _errorMessage->SetText(std::move(text));
  _errorMessage->GetNode().SetActive(true);
}

void PortabilityScreen::OnCancel() {
  AnalyticsManager::SendEvent("portability_screen_cancel_clicked");
  HideScreen();
}

// The event carries whatever was typed and is sent before the check, so wrong attempts are
// recorded too. Only a matching phrase clears the old error and starts the request, and not while
// one is still running.
void PortabilityScreen::OnAccept() {
  AnalyticsManager::SendEvent("portability_screen_submit_clicked", {{"input_code", _phrase->GetText()}});
  if (!IsPortabilityPhrase(_phrase->GetText())) {
    return ShowError("The code is wrong. Please enter the correct code to proceed.");
  }
  _errorMessage->GetNode().SetActive(false);
  if (!_request.IsRunning()) _request = Start(RequestDataPortability());
}

// The two kinds of failure look different: an empty answer opens the shared failure screen, while
// an exception shows its message in place. In both cases this screen stays open, and the player
// can press Request again.
Task PortabilityScreen::RequestDataPortability() {
  const WaitScreenManager::Scope waiting;
  try {
    const auto answer = co_await PrivacyRequests::RequestPortability();
    if (!answer) co_return ShowFailure();
    // The result screen gets the claim code and the address as parameters; this screen hides only
    // after that.
    ScreenManager::ShowScreen(ScreenType::PortabilityResultScreen,
                              PortabilityResultScreenParameters(answer->claimCode, answer->url));
    HideScreen();
  } catch (const std::exception& error) {
    ShowError("An error occurred. Please try again later.");
    Log::Error(error, "{}", error.what());
  }
}

void PortabilityResultScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Your Data", {}, {.tone = Tone::Teal});
  kit::Hero(popup.body, "icons/check");
  kit::Paragraph(popup.body, "Your data is ready. Keep this claim code:");
  TextStyle codeStyle = kit::Plain(kit::kTitleSize);
  // The claim code comes from the backend and must be read literally: with markup on, a code
  // containing something like <b> would lose those characters.
  codeStyle.markup = false;
  _claimCode = &AddText(kit::Well(popup.body), "", codeStyle, {.size = {760, 120}});
  _link = &kit::Paragraph(popup.body);
  _link->SetColor(kit::PaletteOf(Tone::Blue).lip);
  _link->GetNode().Add<LinkOpener>();
  kit::Caption(popup.body, "The page asks for this code. It opens your data once, within a day.");
  kit::Button(popup.body, "Done", Tone::Green, Closer(), {.name = "Continue"});
}

// The address goes between quotes in the markup unchanged, so it must arrive escaped, as
// RequestPortability leaves it.
void PortabilityResultScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& result = parameters.As<PortabilityResultScreenParameters>();
  _claimCode->SetText(result.claimCode);
  _link->SetText(fmt::format("<link=\"{}\"><u><i>Tap here to view</i></u></link>", result.url));
}

// The empty title and the check picture are only placeholders until Prepare sets them for the
// actual outcome.
void ResultScreen::Build(Node& root) {
  _popup = &kit::Popup(root, "");
  _picture = &kit::Hero(_popup->body, "icons/check");
  _message = &kit::Paragraph(_popup->body);
  kit::Button(_popup->body, "Continue", Tone::Green, Bind(&OnCompleteScreen::Finish));
}

// Tone, title, picture and message are each set for both outcomes, so a success shown after a
// failure keeps nothing of the earlier look.
void ResultScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  const bool isSuccess = parameters.As<ResultScreenParameters>().isSuccess;
  _popup->SetTone(isSuccess ? Tone::Blue : Tone::Red);
  _popup->title.SetText(isSuccess ? "All Done!" : "Oops!");
  _picture->SetSprite(isSuccess ? "icons/check" : "icons/warning");
  _message->SetText(isSuccess ? "Your request went through."
                              : "Something went wrong. Please check your connection and try again.");
}

void UserBlockScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "A Fresh Start");
  kit::Hero(popup.body, "icons/shield");
  kit::Paragraph(popup.body, "Your old account has been closed. You will start again with a new one.");
  // Reports the completion before hiding, in the same order as ConsentCCPAScreen.
  kit::Button(popup.body, "Continue", Tone::Green, [this] {
    TriggerOnComplete();
    HideScreen();
  });
}

// Has neither a closer nor a button, since the game behind it is not meant to go on.
void BuildOptOutForceQuit(Node& root) {
  root.Add<Canvas>(SortingLayer::Overlay, kFinalViewOrder);
  auto& popup = kit::Popup(root, "Data Deleted", {}, {.dim = kit::kInk});
  kit::Hero(popup.body, "icons/check");
  kit::Paragraph(popup.body, "We have deleted your data. Thank you for playing!");
  kit::Caption(popup.body, "Please close the game now. If you open it again, you will start as a new player.");
}

}  // namespace lark::inline framework
