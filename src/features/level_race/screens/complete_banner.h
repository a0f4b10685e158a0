#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "features/level_won/success_screen_banner.h"

namespace lark::features {

class LevelRaceCompleteItem;

// The race's strip on the level-won screen: the five racers side by side, best first, as they stand after the win.
class LevelRaceCompleteBanner : public Component, public ISuccessScreenBanner {
 public:
  // Start-up hook: defines the template that the race offers.
  static void DefineTemplate();

  void Prepare() override;

 private:
  void Build(Node& root);

  std::vector<LevelRaceCompleteItem*> _items;
};

}  // namespace lark::features
