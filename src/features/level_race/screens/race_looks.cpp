/*
 * Maps racers to their looks and builds the lane that shows a racer's progress. AddRaceLane lays
 * out the track, the car and the numbers once; Show then fills them from a ranking row and can be
 * called again for another racer.
 */
#include "features/level_race/screens/race_looks.h"

#include <array>

#include "kit/kit.h"

namespace lark::features {
namespace {

using kit::Tone;

const RacerLook kPlayer{"level_race/car_player", Tone::Green};
const std::array<RacerLook, LevelRaceEventData::kBots> kBots{{
    {"level_race/car_0", Tone::Red},
    {"level_race/car_1", Tone::Blue},
    {"level_race/car_2", Tone::Orange},
    {"level_race/car_3", Tone::Purple},
}};

// The car stands a little above the track and is twice as high as it.
constexpr float kCarLift = 0.5f;
constexpr float kCarHeight = 2.5f;
constexpr float kCarAspect = 400.0f / 240;
constexpr float kCarNose = 0.85f;  // of its length, from the tail

}  // namespace

const RacerLook& RacerLookOf(int botIndex) {
  // A negative index is the player. An index past the table wraps round, so kBots.size() gives the
  // first car again.
  return botIndex < 0 ? kPlayer : kBots.at(static_cast<std::size_t>(botIndex) % kBots.size());
}

void RaceLaneView::Show(const LevelRaceRankingRow& row, int levelGoal) {
  const RacerLook& look = RacerLookOf(row.botIndex);
  bar.fill.SetTone(look.tone);
  // The casts keep the fraction: 12 of 20 gives 0.6, where whole numbers would give 0. A goal of 0
  // leaves the track empty instead of dividing by it.
  bar.SetValue(levelGoal > 0 ? static_cast<float>(row.progress) / static_cast<float>(levelGoal) : 0);
  car.SetSprite(look.car);
  progress.SetText(fmt::format("{}/{}", row.progress, levelGoal));
}

RaceLaneView& AddRaceLane(UiParent parent, const Place& place, float progressWidth, float progressSize) {
  RectTransform& lane = AddRect(parent, "Lane", place);
  const float height = place.size.y;
  const Vec2 carSize{height * kCarHeight * kCarAspect, height * kCarHeight};
  // At the start the car stands before the track, and from there its nose leads the fill.
  const float startRoom = carSize.x * (kCarNose - 0.2f);
  // The car reaches past the end of the track by the part before its nose, so that much is kept
  // free beside the numbers. A lane 40 high has a car 100 high and about 167 long; with 150 for
  // the numbers, the track ends 175 from the right.
  const float endRoom = progressWidth > 0 ? progressWidth + carSize.x * (1 - kCarNose) : 0;
  kit::BarView& bar = kit::ProgressBar(lane, Tone::Green, Stretch({startRoom, 0, endRoom, 0}));
  bar.label.SetText("");
  // The pivot lies at the nose, so the nose and not the car's middle sits on the right edge. The
  // sprite stays empty until Show.
  Image& car = AddImage(*bar.fill.GetNode().Parent(), {},
                        {Anchor::Right, {0, height * kCarLift}, carSize, Vec2(kCarNose, 0.5f)});
  // Without room of its own the progress is written into the bar's label, and Show need not know
  // which of the two it fills.
  Text& progress = progressWidth > 0 ? AddText(lane, "", kit::Outlined(progressSize),
                                               {Anchor::RightEdge, {0, 0}, {progressWidth - 12, 0}, Vec2(1, 0.5f)})
                                     : bar.label;
  return lane.GetNode().Add<RaceLaneView>(bar, car, progress);
}

}  // namespace lark::features
