/*
 * Builds the consent popups that run through the screen manager, and a separate banner that hangs
 * straight from the scene root. Each Build makes its views once and keeps pointers to those that
 * vary, so it has to run before Prepare, which picks what a showing displays. Accepting in the
 * detail popup finishes the consent screen as well, because that screen hands over its own Finish
 * as the completion. The banner reports its answer through a plain callback instead.
 */
#include "framework/privacy/consent_screens.h"

#include "engine/scene/button_scope.h"
#include "engine/scene/scene.h"
#include "framework/config/sdk_key_manager.h"
#include "framework/privacy/privacy_screen_parameters.h"
#include "framework/screens/screen_manager.h"
#include "framework/screens/widgets.h"
#include "kit/kit.h"
#include "kit/town.h"

namespace lark::inline framework {
namespace {

// An id inside the markup rather than a web address; OnLinkClicked compares against it.
constexpr const char* kCcpaLink = "ConsentCCPAScreen";

// Both arguments go into the markup as they are, so a quote in the id would end the attribute
// early.
std::string Link(std::string_view id, std::string_view words) {
  return fmt::format("<link=\"{}\"><color=#1a5fb8><u>{}</u></color></link>", id, words);
}

// A key without a value gives an empty id, so the sentence around the link still reads whole.
std::string Link(SDKSettingsKey address, std::string_view words) {
  return Link(SDKKeyManager::GetValueForKey(address).value_or(""), words);
}

Text& LinkedParagraph(Node& parent, std::string text) {
  Text& paragraph = kit::Paragraph(parent, std::move(text));
  paragraph.GetNode().Add<LinkOpener>();
  return paragraph;
}

}  // namespace

void ConsentScreen::Build(Node& root) {
  const std::string terms = fmt::format("To play, please accept our {} and confirm that you have read our {}.",
                                        Link(SDKSettingsKey::TermsOfServiceURL, "Terms of Service"),
                                        Link(SDKSettingsKey::PrivacyPolicyURL, "Privacy Policy"));
  // The empty argument is where other popups take Closer(); Accept is the one button here.
  auto& popup = kit::Popup(root, "Welcome!", {}, kit::kOverSplash);
  kit::Hero(popup.body, "town/car", {}, false);
  // Both wordings are built up front and share the same terms, so Prepare has only to switch
  // between them.
  _normalText = &LinkedParagraph(popup.body, terms);
  _ccpaText = &LinkedParagraph(popup.body, terms + "\nWe share some data with ad partners. See " +
                                               Link(kCcpaLink, "your privacy choices") + ".");
  kit::Button(popup.body, "Accept", kit::Tone::Green, Bind(&OnCompleteScreen::Finish));
  // The event is shared by the link openers rather than belonging to one paragraph, so the handler
  // has to filter by id.
  LinkOpener::OnLinkClicked().Subscribe(this, &ConsentScreen::OnLinkClicked);
}

// The parameters must be ConsentScreenParameters, since they are cast to that. Exactly one wording
// ends up active: with showDoNotSell true, _normalText is hidden and _ccpaText shown.
void ConsentScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  const bool showDoNotSell = parameters.As<ConsentScreenParameters>().showDoNotSell;
  _normalText->GetNode().SetActive(!showDoNotSell);
  _ccpaText->GetNode().SetActive(showDoNotSell);
}

// Ids of the terms and policy links fall through here. Finish travels along as the detail screen's
// completion, which is how an Accept there also closes this step.
void ConsentScreen::OnLinkClicked(const std::string& id) {
  if (id == kCcpaLink) ScreenManager::ShowScreen(ScreenType::ConsentCCPAScreen, Bind(&OnCompleteScreen::Finish));
}

void ConsentCCPAScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Your Privacy Choices");
  kit::Hero(popup.body, "icons/shield");
  kit::Paragraph(popup.body,
                 "Ads keep the game free. To choose them, our ad partners receive your device's advertising "
                 "identifier. The law of your state may count that as a sale of personal information.");
  kit::Caption(popup.body, "You can opt out at any time: open your profile, then Privacy, then Do Not Sell My Data.");
  auto& buttons = kit::Row(popup.body);
  const Place half{.size = kit::kHalfButtonSize};
  // Back takes the plain closer; only Accept goes through AcceptConsent, which reports the
  // completion.
  kit::Button(buttons, "Back", kit::Tone::Blue, Closer(), {.place = half});
  kit::Button(buttons, "Accept", kit::Tone::Green, Bind(&ConsentCCPAScreen::AcceptConsent), {.place = half});
}

void ConsentCCPAScreen::AcceptConsent() {
  TriggerOnComplete();
  HideScreen();
}

void ShowConsentBanner(const std::vector<std::string>& services, const std::function<void(bool)>& onClosed) {
  Scene::Root().AddChild("ConsentBanner", [&](Node& root) {
    root.Add<Canvas>(SortingLayer::Overlay);
    root.Add<ButtonScope>("ConsentBanner");
    // Makes a handler and answers nothing yet: answer(false) returns the closure for Deny, which
    // passes false on when it is tapped.
    const auto answer = [&](bool accepted) {
      // A tap comes long after this function has returned, so onClosed is copied into the closure;
      // a reference to the parameter would dangle by then.
      return [&root, onClosed, accepted] {
        root.Destroy();
        onClosed(accepted);
      };
    };
    auto& popup = kit::Popup(root, "Your Privacy", {}, kit::kOverSplash);
    kit::Hero(popup.body, "icons/shield");
    LinkedParagraph(popup.body, "May we and our partners use your data for the following? Read more in our " +
                                    Link(SDKSettingsKey::PrivacyPolicyURL, "Privacy Policy") + ".");
    auto& list = kit::Well(popup.body);
    // An empty list leaves the well empty, and both buttons still appear.
    for (const std::string& service : services) AddText(list, service, kit::Plain());
    auto& buttons = kit::Row(popup.body);
    const Place half{.size = kit::kHalfButtonSize};
    kit::Button(buttons, "Deny", kit::Tone::Blue, answer(false), {.place = half});
    kit::Button(buttons, "Accept", kit::Tone::Green, answer(true), {.place = half});
  });
}

}  // namespace lark::inline framework
