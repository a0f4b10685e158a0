/*
 * Takes a problem report from the form to the sender and shows how it goes. Build makes the
 * widgets and Prepare resets them for a showing; a press of Send checks the input and starts one
 * routine that submits, thanks, uploads the log and hides the screen. The sending, the loading
 * text and the closing tween outlive the calls that start them, so each is kept in a member and
 * stopped before its widgets are used anew.
 */
#include "menu/feedback/feedback_popup.h"

#include "engine/core/formats.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/loading_scene_controller.h"
#include "kit/kit.h"
#include "menu/feedback/feedback_sender.h"

namespace lark::menu {
namespace {

constexpr float kLoadingFrameInterval = 0.2f;
constexpr int kLoadingFrames = 4;
constexpr float kRiseDelay = 0.35f, kRiseSeconds = 0.6f, kRiseHeight = 60;
constexpr int kMaxEmailLength = 254, kMaxMessageLength = 2000;

}  // namespace

void FeedbackPopup::Init() {
  // Owned by the app, as no popup exists yet when this runs.
  LoadingSceneController::OnSupportButtonPressed().Subscribe(Owner::App(), [] {
    FeedbackPopupParameters parameters("loading_scene");
    // The form opens while a scene loads. This keeps its buttons working then, and the last
    // argument below lets the screen be shown at all.
    parameters.ignoreInputBlockers = true;
    ScreenManager::ShowScreen(ScreenType::FeedbackPopup, parameters, {}, {}, /*ignoreSceneLoadGuard=*/true);
  });
}

void FeedbackPopup::Build(Node& root) {
  auto& popup = kit::Popup(root, "Help & Support", Closer());
  _background = &popup.GetNode().FindChild("Background")->Get<Image>();
  _closeButton = popup.close;

  kit::Paragraph(popup.body, "Hit a bump in the road? Tell us, and we will write back.");
  _emailInput = &kit::InputField(popup.body, {.placeholder = "Your email address", .maxLength = kMaxEmailLength});
  _emailInput->GetNode().name = "Email";
  _messageInput = &kit::InputField(
      popup.body, {.placeholder = "What happened?", .multiLine = true, .maxLength = kMaxMessageLength});
  _messageInput->GetNode().name = "Message";

  // The line has a fixed size and stays active while the status and the loading row inside it come
  // and go, so the form does not jump.
  RectTransform& line = AddRect(popup.body, "Status", {.size = {kit::kBodyWidth, 110}});
  _statusText = &AddText(line, "", kit::Wrapped(kit::Plain(48)), Stretch());
  _loading = &AddRect(line, "Loading").GetNode();
  kit::Spinner(*_loading, {.at = {-150, 0}, .size = Vec2(76)}, kit::PaletteOf(kit::Tone::Blue).base);
  _loadingText = &AddText(*_loading, "", kit::Plain(kit::kBodySize, kit::kInk, TextAlign::Left),
                          {.at = {110, 0}, .size = {400, 90}});

  _sendButton = &kit::Button(popup.body, "Send", kit::Tone::Green, Bind(&FeedbackPopup::OnSendPressed));
  kit::Caption(popup.body, "The game's log is sent with your message.");
}

void FeedbackPopup::Prepare(const BaseScreenParameters& parameters) {
  const auto* given = dynamic_cast<const FeedbackPopupParameters*>(&parameters);
  // An opener may pass plain base parameters; the form then takes the defaults, and the source is
  // reported as "unknown".
  const FeedbackPopupParameters options = given ? *given : FeedbackPopupParameters("");
  _source = options.source.empty() ? "unknown" : options.source;
  _background->SetColor(options.hideBackground ? kClear : kit::kDim);
  for (auto* button : {_closeButton, _sendButton}) button->SetIgnoreInputBlockers(options.ignoreInputBlockers);

  // Must come before the resets: a routine left from an earlier showing could otherwise write its
  // result into the emptied form, or hide it.
  _sending.Stop();
  _emailInput->SetText("");
  _messageInput->SetText("");
  // A successful sending leaves the button disabled, so it is enabled again here.
  _sendButton->SetInteractable(true);
  SetLoadingVisible(false);
  SetStatus("");
  AnalyticsManager::SendEvent("feedback_screen_button", {{"source", _source}});
}

void FeedbackPopup::OnSendPressed() {
  // The routine runs until the screen hides, so a second press during the upload or the fade sends
  // nothing twice.
  if (_sending.IsRunning()) return;
  AnalyticsManager::SendEvent("feedback_button_pressed", {{"source", _source}});
  // Trimmed before the check, so ten spaces count as an empty message, and what was checked is
  // what is sent.
  const std::string email(Trim(_emailInput->GetText())), message(Trim(_messageInput->GetText()));
  if (const auto problem = FeedbackSender::Validate(email, message)) return SetStatus(*problem);
  _sending = Start(Send(email, message));
}

// The texts are taken by value, because the routine goes on after OnSendPressed and its locals are
// gone.
Task FeedbackPopup::Send(std::string email, std::string message) {
  _sendButton->SetInteractable(false);
  SetStatus("");
  SetLoadingVisible(true);
  const std::optional<std::string> reply = co_await FeedbackSender::Submit(email, message);
  SetLoadingVisible(false);
  // Only a missing reply is a failure; an empty one still counts as sent. The inputs keep their
  // text for another try.
  if (!reply) {
    SetStatus("Sending failed. Please try again.");
    _sendButton->SetInteractable(true);
    co_return;
  }

  SetStatus("Thank you! Your feedback was sent.", true);
  AnalyticsManager::SendEvent("feedback_sent", {{"message_length", FeedbackSender::MessageLength(message)},
                                                {"country", FeedbackSender::Country()},
                                                {"source", _source}});
  // The thanks are already on show, since the report itself has arrived. A failed upload is only
  // logged, and the popup closes all the same.
  co_await FeedbackSender::UploadLog(*reply);

  // Kept in the member so that SetStatus can kill it if the form is prepared again midway.
  _riseAndFade = Tween(this).Unscaled().Wait(kRiseDelay).Fade(_statusText, 0, kRiseSeconds);
  co_await _riseAndFade.Slide(_statusText->GetRect(), {0, kRiseHeight}, kRiseSeconds).Ease(Ease::OutCubic);
  HideScreen();
}

Task FeedbackPopup::ShowLoadingText() {
  // Counts 0, 1, 2, 3 and back to 0, a round of 0.8 seconds, and ends only when SetLoadingVisible
  // stops it.
  for (int dots = 0;; dots = (dots + 1) % kLoadingFrames) {
    _loadingText->SetText("Sending" + std::string(dots, '.'));
    co_await WaitUnscaled(kLoadingFrameInterval);
  }
}

void FeedbackPopup::SetLoadingVisible(bool isVisible) {
  _loading->SetActive(isVisible);
  // Stopped in both cases, so two routines never write the same text.
  _loadingTextRoutine.Stop();
  if (isVisible) _loadingTextRoutine = Start(ShowLoadingText());
}

void FeedbackPopup::SetStatus(std::string text, bool isGood) {
  // Killed before the place and colour are reset, or a running tween would go on moving and fading
  // the new text.
  _riseAndFade.Kill();
  _statusText->GetRect().SetAnchoredPosition({0, 0});
  // Setting the whole colour also brings back the opacity that an earlier fade took away.
  _statusText->SetColor(kit::PaletteOf(isGood ? kit::Tone::Green : kit::Tone::Red).lip);
  _statusText->GetNode().SetActive(!text.empty());
  if (!text.empty()) kit::Bump(_statusText).Unscaled();
  // Comes last, as the move empties `text`, which the lines above still read.
  _statusText->SetText(std::move(text));
}

}  // namespace lark::menu
