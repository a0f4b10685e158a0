// The widgets of the end-game offer, in its two layouts: the offer of a continue, and retry. EndGameOfferScreen decides
// what they show and what they do.
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "features/end_game_offer/level_fail_end_game_offer_helper.h"
#include "kit/views.h"

namespace lark::features {

class EndGameSpecialOfferItem;

class EndGameOfferView final : public Component {
 public:
  struct Actions {
    Action coins, ad, refuse, retry, skip, freeSkip, home;
  };

  // Builds itself under its node.
  explicit EndGameOfferView(Actions actions) : _actions(std::move(actions)) {}

  // The offer is refused by a quiet link that comes late, or else by the close button. In the retry layout the close
  // button refuses again, which leads home.
  void ShowOffer(const services::LevelFailedScreenParameters& fail, const EndGameOfferTerms& terms,
                 bool hasNoThanksLink);
  // By the name of a level type. Throws for any other key.
  void ShowVisuals(const std::string& key);
  // Takes the picture or the last warning away, and answers where the next warning goes.
  Node& ClearPicture();
  void ShowRetry(const EndGameOfferTerms& terms);

  EndGameSpecialOfferItem* banners = nullptr;
  kit::ButtonView* adButton = nullptr;
  kit::ButtonView* retryButton = nullptr;
  kit::ButtonView* homeButton = nullptr;

 private:
  void OnAttached() override;
  void BuildOffer();
  void BuildRetry();
  void BuildCounters();

  Actions _actions;
  kit::PopupView* _popup = nullptr;
  Text* _levelTag = nullptr;
  Node* _offer = nullptr;
  Node* _picture = nullptr;
  kit::ButtonView* _coinButton = nullptr;
  Node* _noThanks = nullptr;
  Node* _retry = nullptr;
  Node* _retryCounters = nullptr;
  Node* _skipButton = nullptr;
  Node* _freeSkipButton = nullptr;
  Tween _noThanksDelay;
};

}  // namespace lark::features
