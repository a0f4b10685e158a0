/*
 * Plays the player's climb through the standings as one timed sequence. Prepare shows the board
 * from before the win, and Play then lifts the player's plate off the list, so Prepare has to come
 * first. The list scrolls and renumbers its rows while the lifted plate is moved apart from it,
 * and `_rise` links the two. The trophies fly as a separate animation, reported through two
 * events, which is why Stop has to end both.
 */
#include "features/level_won/leaderboard_climb.h"

#include "features/league/screens/leaderboard_item_area.h"
#include "features/league/screens/leaderboard_list.h"
#include "features/league/screens/league_looks.h"
#include "features/league/tournament_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr Vec2 kSize{kit::kContentWidth, 1080};
constexpr float kTitleBand = 150, kBorder = 28, kLip = 20;
constexpr float kLiftedScale = 1.1f;
constexpr int kFlyingTrophies = 6;

// Seconds from the start.
constexpr float kLiftAt = 0.2f, kLiftSeconds = 0.35f;
constexpr float kTrophiesAt = 0.4f;
constexpr float kCollapseAt = 0.6f;
constexpr float kMoveAt = 0.9f, kMoveSeconds = 1.3f;
constexpr float kRenumberAt = 1.7f;
constexpr float kOpenSeconds = 0.3f;
constexpr float kDropSeconds = 0.2f;
// When nobody is overtaken.
constexpr float kCountAt = 1.4f, kStaySeconds = 0.4f;

}  // namespace

LeaderboardClimb& LeaderboardClimb::Create(UiParent parent) {
  auto& frame = kit::Plate(parent, kit::Tone::Purple, {.size = kSize}, {.radius = 80, .lip = kLip});
  return frame.GetNode().Add<LeaderboardClimb>();
}

void LeaderboardClimb::OnAttached() {
  UiComponent::OnAttached();
  Layout& heading = kit::Row(*this, {.spacing = 20}, {.anchor = Anchor::Top, .size = {0, kTitleBand}});
  _badge = &AddImage(heading, {}, {.size = Vec2(112)});
  _title = &kit::Label(heading, "", 76);
  Image& paper = kit::Rounded(*this, Stretch({kBorder, kTitleBand, kBorder, kBorder + kLip}), kit::kPaper, 54);
  _list = &AddLeaderboardList(paper, Stretch(22));
}

void LeaderboardClimb::Prepare() {
  const LeagueLook look = LeagueLook::Current();
  // Create adds this component to the plate's own node, so the frame is found there.
  GetNode().Get<kit::PlateView>().SetTone(look.tone);
  _badge->SetSprite(look.badge);
  _title->SetText(look.title);
  _title->SetOutlineColor(kit::PaletteOf(look.tone).lip);
  _list->ShowClimb();
  // Called without a duration, so the list stands at the old row from the start.
  _list->JumpTo(_list->Board().prevUserIndex);
}

void LeaderboardClimb::Play(float delay, RectTransform& trophySource) {
  const Leaderboard& board = _list->Board();
  _trophySource = trophySource;
  _plate = _list->LiftOldRow(GetNode());
  _sequence = Tween(this).StartAfter(delay);
  _sequence.At(kLiftAt).Scale(_plate, kLiftedScale, kLiftSeconds).Ease(Ease::OutBack);
  _sequence.At(kTrophiesAt, [this] { FlyTrophies(); });
  // The old and the new row are both counted on this board. Old 7 and new 6 are neighbours, with
  // nobody between them to pass; old 7 and new 5 climb past the row at 6.
  if (board.prevUserIndex > board.newUserIndex + 1) {
    AddRise();
  } else {
    _sequence.At(kCountAt, [this, &board] { _plate->UpdateUI(board.SettledCell(board.newUserIndex)); })
        .Wait(kStaySeconds);
  }
  // Follows whichever branch was taken. Without a climb the plate is down 2.0 seconds after the
  // delay (1.4 + 0.4 + 0.2), with one after 2.7 (0.9 + 1.3 + 0.3 + 0.2).
  _sequence.Then().Scale(_plate, 1, kDropSeconds).Ease(Ease::InBack);
  _sequence.OnComplete([this] { _plate->OnScrollAnimComplete(); });
}

void LeaderboardClimb::AddRise() {
  const int from = _list->Board().prevUserIndex, to = _list->Board().newUserIndex;
  // Runs on every step of the climb and shows the plate as it would stand at the row it is
  // passing.
  const auto pass = [this, from, to](float rise) {
    _rise = rise;
    const auto passing = static_cast<int>(std::lerp(static_cast<float>(from), static_cast<float>(to), rise));
    // The cast drops the fraction, so from 7 to 5 a rise of 0.6 gives 5.8 and shows row 5. The cap
    // keeps the start, where the result is 7, off the old row itself.
    _plate->UpdateUI(_list->Board().SettledCell(std::min(passing, from - 1)));
  };
  // The second kMoveAt goes back in time, so the plate's rise runs beside the scrolling and takes
  // just as long. OpenNewRow is an animation of its own, hence the wait of the same length before
  // the plate drops.
  _sequence.At(kCollapseAt, [this] { _list->CollapseOldRow(); })
      .At(kMoveAt, [this, to] { _list->JumpTo(to, kMoveSeconds); })
      .At(kRenumberAt, [this] { _list->RenumberOvertaken(); })
      .At(kMoveAt)
      .Value(0.0f, 1.0f, kMoveSeconds, pass)
      .Ease(Ease::InOutSine)
      .Then([this] { _list->OpenNewRow(kOpenSeconds).Ease(Ease::OutQuad); })
      .Wait(kOpenSeconds);
  // The list cannot scroll past its ends, so there the plate has to go and meet its row.
  _sequence.OnUpdate([this, from, to] {
    // Both centres are read anew on each update, since the rows move while the list scrolls.
    _plate->GetNode().SetPosition(glm::mix(_list->WorldCenterOf(from), _list->WorldCenterOf(to), _rise));
  });
}

void LeaderboardClimb::FlyTrophies() {
  const bool isLeague = TournamentHelper::GetActiveTournamentType() == TournamentType::Tournament3;
  AudioManager::PlayAudio(isLeague ? AudioType::x2Fly : AudioType::TournamentBadgeFly);
  // Raised before the flight is built; the level-won screen then sends the crate away and may
  // start its coins.
  onTrophiesLeave.Raise();
  const auto flight = BurstFlight(LeagueLook::Current().trophy, _trophySource, _plate->TropyIcon(), kFlyingTrophies);
  // The first callback bumps the plate's icon as trophies arrive, the second reports that they
  // have landed. The flight is kept so that Stop can reach it.
  _trophies = CurvedCollect::Build(flight, Bind([this] { kit::Bump(_plate->TropyIcon()); }),
                                   Bind([this] { onTrophiesLanded.Raise(); }));
  _trophies->Play();
}

void LeaderboardClimb::Stop() {
  _sequence.Kill();
  // When the climb is stopped before the trophies have left, there is no flight to end.
  if (_trophies) _trophies->Kill();
}

}  // namespace lark::features
