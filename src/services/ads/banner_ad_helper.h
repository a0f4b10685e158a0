// The game's one banner, at the bottom of the screen, and the placeholder strip behind it. Both show while
// "BannerEnabled" is on and the player does not own no-ads.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace lark::services {

class NoAdBannerContainer;

class BannerAdHelper : public Object {
 public:
  BannerAdHelper();

  void CreateBanner();
  void ShowBanner();
  void HideBanner();
  void ReloadBanner();
  // The banner stays hidden until its last holder lets go.
  void LockBanner();
  void UnlockBanner();

 private:
  static void TrackImpression();
  NoAdBannerContainer& Placeholder();

  const std::string _adUnitId;
  Ref<NoAdBannerContainer> _noAdBannerContainer;
  int _bannerLocker = 0;
  bool _isBannerCreated = false;
};

}  // namespace lark::services
