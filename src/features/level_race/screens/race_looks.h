// What the race's screens share: each racer's car and tone, and the lane that a row shows its progress on.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "features/level_race/level_race_data.h"
#include "kit/views.h"

namespace lark::features {

struct RacerLook {
  Sprite car;
  kit::Tone tone;
};

// By bot index; -1 is the player.
const RacerLook& RacerLookOf(int botIndex);

// A track with the racer's car at the head of its fill, and "12/20" beside it.
class RaceLaneView : public UiComponent {
 public:
  RaceLaneView(kit::BarView& bar, Image& car, Text& progress) : bar(bar), car(car), progress(progress) {}

  void Show(const LevelRaceRankingRow& row, int levelGoal);

  kit::BarView& bar;
  Image& car;
  Text& progress;
};

// `progressWidth` of the place is kept on the right for the numbers; 0 writes them on the track.
RaceLaneView& AddRaceLane(UiParent parent, const Place& place, float progressWidth, float progressSize);

}  // namespace lark::features
