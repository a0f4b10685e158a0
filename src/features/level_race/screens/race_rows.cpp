/*
 * Builds and fills the two forms of a ranking row: the wide standings plate and the small card of
 * the level-won strip. Both create their parts in OnAttached, and their Prepare writes through the
 * pointers kept there, so an item must be attached before it is prepared. Each Prepare sets the
 * player's and the bots' variants alike, so nothing of an earlier row remains when an item is
 * filled again.
 */
#include "features/level_race/screens/race_rows.h"

#include "features/league/screens/rank_plate.h"
#include "features/level_race/level_race_helper.h"
#include "features/level_race/screens/race_looks.h"
#include "kit/kit.h"
#include "services/profile/avatar.h"
#include "services/profile/profile_helper.h"

namespace lark::features {
namespace {

using kit::Tone;

// The name takes the upper half of the plate, the lane the lower.
constexpr Insets kNameInsets{RankPlateView::kNameLeft, 14, 150, 96};
constexpr float kLaneHeight = 40;
constexpr float kLaneFoot = 30;
constexpr float kProgressWidth = 150;

constexpr float kCardRadius = 36;
constexpr float kAvatarSize = 84;

}  // namespace

void LevelRaceLeaderboardItem::OnAttached() {
  UiComponent::OnAttached();
  _plate = &AddRankPlate(*this, Stretch(), kNameInsets);
  // The shift and the negative width work together: the lane starts at kNameLeft, under the name,
  // and ends 16 short of the plate's right edge.
  const Place lane{Anchor::BottomEdge,
                   {RankPlateView::kNameLeft / 2 - 8, kLaneFoot + RankPlateView::kLip},
                   {-RankPlateView::kNameLeft - 16, kLaneHeight},
                   Vec2(0.5f, 0)};
  _lane = &AddRaceLane(_plate->Plate(), lane, kProgressWidth, 50);
}

void LevelRaceLeaderboardItem::Prepare(bool /*isEnd*/, const LevelRaceRankingRow& row) {
  if (row.IsUser()) {
    _plate->ShowPlayer(48);
  } else {
    _plate->ShowBot(row.name, row.botIndex, row.botIndex, 48);
  }
  // `order` counts from 0, the shown rank from 1.
  _plate->ShowRank(row.order + 1);
  _lane->Show(row, LevelRaceHelper::GetLevelGoal());
  // AddRaceLane was given a width for the numbers, so this styles a text of its own and not the
  // bar's label.
  _lane->progress.SetStyle(row.IsUser() ? kit::Outlined(50, Tone::Green) : kit::Plain(50));
}

void LevelRaceCompleteItem::OnAttached() {
  UiComponent::OnAttached();
  _card = &kit::Plate(*this, Tone::Ink, Stretch(), {.radius = kCardRadius, .lip = 8});
  _avatar = &services::Avatar(*_card, {.anchor = Anchor::Top, .at = {0, -8}, .size = Vec2(kAvatarSize)});
  // Medal and number share this corner, so Prepare must show just one of them.
  const Place corner{.anchor = Anchor::TopLeft, .at = {30, -30}, .size = Vec2(60), .pivot = kCenterPivot};
  _medal = &AddImage(*_card, {}, corner);
  _number = &AddText(*_card, "", kit::Outlined(44), corner);
  TextStyle name = kit::Plain(32, kWhite);
  // A name is shown letter for letter, even if it holds something that reads as markup.
  name.markup = false;
  _name = &AddText(*_card, "", name, {.anchor = Anchor::TopEdge, .at = {0, -kAvatarSize - 10}, .size = {-16, 38}});
  _progress = &AddText(*_card, "", kit::Outlined(42), {.anchor = Anchor::BottomEdge, .at = {0, 34}, .size = {-16, 46}});
  _bar = &kit::ProgressBar(*_card, Tone::Green, {.anchor = Anchor::BottomEdge, .at = {0, 16}, .size = {-28, 20}});
}

void LevelRaceCompleteItem::Prepare(const LevelRaceRankingRow& row) {
  const int rank = row.order + 1;
  // An empty sprite means that the rank has no medal. Then the image is switched off and the
  // number is written in its place.
  const Sprite medal = RankMedal(rank);
  _medal->SetEnabled(static_cast<bool>(medal));
  if (medal) _medal->SetSprite(medal);
  _number->SetText(medal ? "" : std::to_string(rank));
  _card->SetTone(row.IsUser() ? Tone::Green : Tone::Ink);
  if (row.IsUser()) {
    _avatar->SetUserVisuals();
    _name->SetText(services::ProfileHelper::GetPlayerName());
  } else {
    _avatar->SetBotVisuals(row.botIndex, row.botIndex);
    _name->SetText(row.name);
  }
  const int goal = LevelRaceHelper::GetLevelGoal();
  // The bar carries the racer's own tone, while the card's tone only tells the player from the
  // bots.
  _bar->fill.SetTone(RacerLookOf(row.botIndex).tone);
  // A goal of 0 gives an empty bar instead of a division by zero.
  _bar->SetValue(goal > 0 ? static_cast<float>(row.progress) / static_cast<float>(goal) : 0);
  _progress->SetText(fmt::format("{}/{}", row.progress, goal));
}

}  // namespace lark::features
