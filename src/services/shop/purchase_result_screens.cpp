/*
 * Shows the outcome of a purchase on one of two pop-ups. Build makes the views, and Prepare then
 * adapts them, or the stored callback, to the parameters of the showing.
 */
#include "services/shop/purchase_result_screens.h"

#include "kit/kit.h"
#include "services/purchases/purchase_message_parameters.h"

namespace lark::services {

void PurchaseSuccessScreen::Build(Node& root) {
  _popup = &kit::Popup(root, "");
  _picture = &kit::Hero(_popup->body, "icons/check");
  _message = &kit::Paragraph(_popup->body);
  kit::Button(_popup->body, "Continue", kit::Tone::Green, Bind(&OnCompleteScreen::Finish));
  _confetti = &kit::Confetti(*_popup).GetNode();
}

void PurchaseSuccessScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  // The type of the parameters is the whole switch: any other type gives null and means a finished
  // purchase. Both outcomes set every view, so nothing is left from an earlier showing.
  const auto* pending = dynamic_cast<const PurchaseMessageParameters*>(&parameters);
  _popup->title.SetText(pending ? "Almost There" : "Thank You!");
  _picture->SetSprite(pending ? "icons/clock" : "icons/check");
  _message->SetText(pending ? pending->message : "Your purchase is successful!");
  _confetti->SetActive(!pending);
}

void PurchaseFailedScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Oops!", {}, {.tone = kit::Tone::Red});
  kit::Hero(popup.body, "icons/warning");
  kit::Paragraph(popup.body, "Your purchase has failed!");
  kit::Button(popup.body, "Continue", kit::Tone::Green, Bind(&PurchaseFailedScreen::Continue));
}

void PurchaseFailedScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto* own = dynamic_cast<const PurchaseFailedScreenParameters*>(&parameters);
  // Without its own parameters the callback is cleared, so one from an earlier showing cannot run.
  _onClose = own ? own->onClose : nullptr;
}

void PurchaseFailedScreen::Continue() {
  HideScreen();
  // The member is emptied before the call, so a callback that opens this screen again can store a
  // new one.
  Call(std::exchange(_onClose, {}));
}

}  // namespace lark::services
