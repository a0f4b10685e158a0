/*
 * Shows the standings of a running race with a countdown. Prepare reads the ranking once for the
 * rows, while a routine keeps only the time left up to date. AddLevelRaceItems builds the empty
 * plates and also serves the final standings. The close button and Continue both just finish the
 * screen.
 */
#include "features/level_race/screens/leaderboard_screen.h"

#include "features/level_race/level_race_helper.h"
#include "features/level_race/screens/race_rows.h"
#include "framework/time/date_time_utils.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr float kRowSpacing = 18;
constexpr Vec2 kTimerSize{400, 96};

}  // namespace

LevelRaceItems AddLevelRaceItems(Node& body) {
  Layout& rows = kit::Column(body, {.spacing = kRowSpacing}, {.anchor = Anchor::FillWidth});
  LevelRaceItems items{};
  // A reference to the array's own slot, so the assignment fills the array that is returned.
  for (LevelRaceLeaderboardItem*& item : items) {
    item = &AddRect(rows, "Racer", {.size = {kit::kBodyWidth, LevelRaceLeaderboardItem::kHeight}})
                .GetNode()
                .Add<LevelRaceLeaderboardItem>();
  }
  return items;
}

void LevelRaceLeaderboardScreen::Build(Node& root) {
  auto& popup =
      kit::Popup(root, "Level Race", Bind(&LevelRaceLeaderboardScreen::OnCloseClicked), {.tone = Tone::Purple});
  _backButton = popup.close;
  _timeLeftText = &kit::TimerPill(popup.body, "", {.size = kTimerSize});
  _descriptionText = &kit::Paragraph(popup.body);
  _items = AddLevelRaceItems(popup.body);
  _continueButton =
      &kit::Button(popup.body, "Continue", Tone::Green, Bind(&LevelRaceLeaderboardScreen::OnCloseClicked));
}

void LevelRaceLeaderboardScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  const std::vector<LevelRaceRankingRow> rows = LevelRaceHelper::GetRankings();
  for (std::size_t i = 0; i < _items.size() && i < rows.size(); ++i) _items[i]->Prepare(false, rows[i]);
  // Each showing starts a new routine; without the stop, the one from the last showing would go on
  // writing the same text.
  _timerRoutine.Stop();
  _timerRoutine = Start(TimerRoutine());
  _descriptionText->SetText(
      fmt::format("Beat {} levels before others to win the epic prize!", LevelRaceHelper::GetLevelGoal()));
}

Task LevelRaceLeaderboardScreen::TimerRoutine() {
  while (true) {
    // Set before the first wait, so the time is there at once. It is asked for anew each round and
    // not counted down, so a late wake-up causes no drift.
    _timeLeftText->SetText(DateTimeUtils::GetSecondsString(LevelRaceHelper::GetRemainingSeconds()));
    co_await Wait(1);
  }
}

void LevelRaceLeaderboardScreen::OnCloseClicked() { Finish(); }

}  // namespace lark::features
