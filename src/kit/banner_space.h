// The strip at the bottom of the screen that a banner ad may cover, as the frames see it.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace lark::kit {

// What panels need to know of the banner ad. The ad layer fills it in from its start-up hook.
struct BannerSpaceAdapter {
  static BannerSpaceAdapter& Get();

  // The banner's height in canvas units; 0 once the player owns no-ads.
  std::function<float()> getBannerAdOffset = [] { return 0.0f; };
  Event<> onNoAdSuccess;
  // What the banner's strip covers right now: 0 while it is not on screen. Safe to read before there is a
  // configuration.
  float coveredHeight = 0;
};

// On a rectangle that is stretched in height: its bottom edge gives way to the banner for as long as that shows.
class ClearOfBanner : public Component {
 public:
  // The strip changes with the window's size and as ads come and go, in frames stepped for them.
  ClearOfBanner() { WatchOnly(); }

 private:
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;

  float _covered = 0;
};

}  // namespace lark::kit
