// One ranking row of the race, as the standings show it and as the level-won banner shows it.
#pragma once

#include "engine/ui/rect_transform.h"
#include "features/level_race/level_race_data.h"
#include "kit/views.h"

namespace lark::services {
class AvatarView;
}

namespace lark::features {

class RankPlateView;
class RaceLaneView;

// A standings plate: the place, the avatar and the name, and the racer's car on its lane.
class LevelRaceLeaderboardItem : public UiComponent {
 public:
  static constexpr float kHeight = 184;

  // `isEnd` makes no difference to the looks.
  void Prepare(bool isEnd, const LevelRaceRankingRow& row);

 private:
  void OnAttached() override;

  RankPlateView* _plate = nullptr;
  RaceLaneView* _lane = nullptr;
};

// A small card for the strip on the level-won screen, with a white name and the racer's colour on its bar.
class LevelRaceCompleteItem : public UiComponent {
 public:
  void Prepare(const LevelRaceRankingRow& row);

 private:
  void OnAttached() override;

  kit::PlateView* _card = nullptr;
  Image* _medal = nullptr;
  Text *_number = nullptr, *_name = nullptr, *_progress = nullptr;
  services::AvatarView* _avatar = nullptr;
  kit::BarView* _bar = nullptr;
};

}  // namespace lark::features
