// The carousel of banners under the end-game offer. It pages at a swipe and by itself, and takes no room while empty.
#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/end_game_offer/level_fail_end_game_offer_helper.h"

namespace lark::features {

class EndGameSpecialOfferItem final : public UiComponent {
 public:
  // Start-up hook: the templates of LevelFailBanners.
  static void DefineBanners();
  static EndGameSpecialOfferItem& Add(UiParent parent);

  // `onBought` runs when the player leaves the success screen of a banner's purchase; then the banners go.
  void Prepare(const std::vector<EndGameBanner>& banners, services::LevelFailReason failReason, const Action& onBought);
  void RemoveBanners();

  bool TrySwipeTo(int index);
  int CurrentIndex() const { return _currentIndex; }

 private:
  void Update() override;
  void UpdateDots() const;

  RectTransform* _bannerParent = nullptr;
  Node* _dotParent = nullptr;
  std::vector<Node*> _dots;  // One for each banner.
  int _currentIndex = 0;
  float _secondsOnPage = 0;
  Tween _paging;
};

}  // namespace lark::features
