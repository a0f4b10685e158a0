/*
 * Draws the tiers as badges on a zigzag road and plays the player's move from the previous tier to
 * the present one. PlaceOf is the common ground: roads, badges and marker all get their positions
 * from it. Prepare sets the state to start from and picks the two tiers, then PlayAnimation moves
 * the marker, shifts the highlight and brings in Continue. OnContinueButtonClicked decides from
 * the tournament's state where the flow goes next.
 */
#include "features/league/screens/rank_screen.h"

#include "engine/animation/animator.h"
#include "features/league/league_helper.h"
#include "features/league/screens/league_looks.h"
#include "features/league/tournament_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/levels/level_helper.h"
#include "kit/kit.h"
#include "services/profile/avatar.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr Vec2 kMapSize{kit::kBodyWidth, 1680};
constexpr Vec2 kStep{500, 256};  // from one tier to the next
constexpr float kBadgeSize = 290;
constexpr float kRoadWidth = 92;
constexpr float kLookSeconds = 0.6f;  // at the old tier, before the marker sets off
constexpr float kTravelSeconds = 0.7f;

// Even tiers stand on the left, odd ones on the right.
float SideOf(int tier) { return tier % 2 == 0 ? -1 : 1; }

// Counts from the map's centre, with higher tiers further up: tier 0 lies at (-250, -614.4) and
// tier 1 at (250, -358.4).
Vec2 PlaceOf(int tier) { return kStep * Vec2(SideOf(tier) / 2, static_cast<float>(tier) - 2.4f); }

// On the road, just short of the badge.
Vec2 MarkerPlaceOf(int tier) { return PlaceOf(tier) - Vec2(SideOf(tier) * 210, 0); }

// Lays a level bar midway between the two points and turns it to their slope. From tier 0 to tier
// 1 the step is (500, 256), so the bar is about 562 long and turned by about 27 degrees. The
// asphalt and the dashes are children of the kerb and turn with it.
void AddRoad(UiParent map, Vec2 from, Vec2 to) {
  const Vec2 along = to - from;
  Image& kerb =
      kit::Rounded(map, {.at = (from + to) / 2.0f, .size = {glm::length(along), kRoadWidth + 20}}, kit::kKerb);
  kerb.GetNode().SetLocalEuler({0, 0, glm::degrees(std::atan2(along.y, along.x))});
  kit::Rounded(kerb, Stretch(10), kit::kAsphalt);
  // Five dashes, centred at -152, -76, 0, 76 and 152 along the road, with gaps of 34.
  for (int dash = -2; dash <= 2; ++dash) kit::Rounded(kerb, {.at = {dash * 76, 0}, .size = {42, 10}}, kit::kKerb);
}

void AddCountryside(UiParent map) {
  kit::Rounded(map, Stretch(), kWhite, 48).SetGradient(Lerp(kit::kGrass, kWhite, 0.25f), kit::kGrass);
  // Starts at 1 because each road joins a tier to the one below it.
  for (int tier = 1; tier < kLeagueTierCount; ++tier) AddRoad(map, PlaceOf(tier - 1), PlaceOf(tier));
  AddImage(map, "town/tree", {.at = {-330, 720}, .size = {0, 170}});
  AddImage(map, "town/tree", {.at = {-170, 740}, .size = {0, 130}});
  AddImage(map, "town/house_red", {.at = {260, -700}, .size = {0, 170}});
  AddImage(map, "town/tree", {.at = {90, -730}, .size = {0, 130}});
}

}  // namespace

// One tier: its badge and its name.
class LeagueRankItem : public UiComponent {
 public:
  explicit LeagueRankItem(LeagueType tier) : _tier(tier) {}

  Playback PlayAnimation(std::string_view name) { return _animator->Play(name); }

  void SetRankBgEnable(bool enabled) {
    _rankBg->SetActive(enabled);
    _name->SetTone(enabled ? Tone::Purple : Tone::Ink);
  }

 private:
  // Needs the tier from the constructor to choose its look.
  void OnAttached() override {
    UiComponent::OnAttached();
    const LeagueLook look = LeagueLook::Of(NormalizedLeagueIndex(TournamentType::Tournament3, _tier));
    _rankBg = &kit::Sunburst(*this, {.size = Vec2(230)}, Rgb(0xfff6b0)).GetNode();
    Image& badge = AddImage(*this, look.badge, {.size = Vec2(kBadgeSize)});
    // A child of the rays, so SetRankBgEnable shows and hides both together.
    kit::Sparkles(*_rankBg, Vec2(380));
    Text& name = kit::Pill(*this, look.title, Tone::Ink, {.at = {0, -166}, .size = {350, 68}});
    _name = &kit::Holder(name).Get<kit::PlateView>();

    _animator = &GetNode().Add<Animator>();
    // Has no tracks; Prepare plays it on every tier before one of them gets a clip that moves.
    _animator->Add("RankIdle");
    // This clip and the next two all leave the badge at 1.12, so the present tier ends up equally
    // large whether the player rose, fell or stayed.
    _animator->Add("RankStabil").Scale(badge, {{0, 1}, {0.3f, 1.22f}, {0.6f, 1.12f}});
    _animator->Add("RankUp")
        .At(0, Sfx(AudioType::LeagueRankUp))
        .Scale(badge, {{0, 1}, {0.25f, 1.6f, Ease::OutQuad}, {0.8f, 1.12f, Ease::OutBounce}});
    // Squashes the badge to 1.15 by 0.8, then rocks it by -9 and 6 degrees before it settles
    // upright.
    _animator->Add("RankDown")
        .At(0, Sfx(AudioType::LeagueRankDown))
        .Scale(badge, {{0, 1}, {0.15f, {1.15f, 0.8f}}, {0.8f, 1.12f}})
        .Rotate(badge, {{0, 0}, {0.2f, {0, 0, -9}}, {0.45f, {0, 0, 6}}, {0.7f, 0}});
  }

  LeagueType _tier;
  Node* _rankBg = nullptr;
  kit::PlateView* _name = nullptr;
  Animator* _animator = nullptr;
};

void LeagueRankScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Trophy League", Closer(), {.tone = Tone::Purple});
  _back = popup.close;
  _lockText = &kit::Paragraph(popup.body);

  RectTransform& map = AddRect(popup.body, "Map", {.size = kMapSize});
  map.GetNode().Add<Mask>();
  AddCountryside(map);
  for (int tier = 0; tier < kLeagueTierCount; ++tier) {
    RectTransform& stop = AddRect(map, "RankItem", {.at = PlaceOf(tier), .size = Vec2(kBadgeSize)});
    _rankItems[tier] = &stop.GetNode().Add<LeagueRankItem>(static_cast<LeagueType>(tier));
  }
  _marker = &services::Avatar(map, {.size = Vec2(136)});
  kit::Pill(*_marker, "You", Tone::Green, {.anchor = Anchor::Bottom, .at = {0, -34}, .size = {124, 56}});

  // The button comes late; its room is there from the start.
  RectTransform& continueArea = AddRect(popup.body, "ContinueArea", {.size = kit::kButtonSize});
  _continue = &kit::Button(continueArea, "Continue", Tone::Green, Bind(&LeagueRankScreen::OnContinueButtonClicked));
}

void LeagueRankScreen::Prepare(const BaseScreenParameters& parameters) {
  _parameters = parameters.As<LeagueRankScreenParameters>();
  const int openLevel = TournamentHelper::OpenLevel();
  const bool isTooEarly = LevelHelper::GetLevelIndex() < openLevel;
  // A tournament that is already active keeps the road open even below the opening level.
  const bool isShut = isTooEarly && !TournamentHelper::IsTournamentActive();
  _lockText->GetNode().SetActive(isTooEarly && !isShut);
  _lockText->SetText(fmt::format("Trophy League will unlock at Level {}!", openLevel));
  // When the road is shut no animation follows to bring a button in, so the close button must be
  // there at once.
  _back->GetNode().SetActive(isShut || _parameters.isFromInfo);
  _continue->GetNode().SetActive(_parameters.isFromInfo);
  _marker->GetNode().SetActive(!isShut);
  _marker->SetUserVisuals();
  for (LeagueRankItem* item : _rankItems) item->PlayAnimation("RankIdle");
  // No tier has the index -1, so every highlight goes out, and the marker stays hidden.
  if (isShut) return UpdateRankVisuals(-1);

  const LeagueType tier = LeagueHelper::GetLeagueType();
  // Opened from the info button, the screen has no move to tell: both tiers are the same, and
  // PlayAnimation skips the travel.
  const LeagueType before = _parameters.isFromInfo ? tier : LeagueHelper::GetPrevLeagueType();
  Start(PlayAnimation(static_cast<int>(before), static_cast<int>(tier)));
}

// Tier numbers grow upwards, so going from 2 to 3 plays "RankUp", 3 to 2 "RankDown" and 3 to 3
// "RankStabil".
Task LeagueRankScreen::PlayAnimation(int from, int to) {
  UpdateRankVisuals(from);
  _marker->GetRect().SetAnchoredPosition(MarkerPlaceOf(from));
  if (from != to) {
    co_await Tween(this)
        .Wait(kLookSeconds)
        .Slide(_marker->GetRect(), MarkerPlaceOf(to), kTravelSeconds)
        .Ease(Ease::InOutBack);
    // The highlight changes on arrival, so the old tier stays lit while the marker looks around
    // and travels.
    UpdateRankVisuals(to);
  }
  co_await _rankItems.at(to)->PlayAnimation(to > from ? "RankUp" : to < from ? "RankDown" : "RankStabil");

  // The close button outlasts the clip only when the screen came from the info button and the
  // tournament is still running. Otherwise Continue is the way on.
  _back->GetNode().SetActive(_parameters.isFromInfo && TournamentHelper::IsAnyTournamentActive() &&
                             !TournamentHelper::IsCurrentTournamentEnded());
  // Opened from the info button, Continue is already visible and must not pop in again.
  if (!_continue->GetNode().IsActive()) kit::PopIn(_continue);
  _continue->GetNode().SetActive(true);
}

void LeagueRankScreen::UpdateRankVisuals(int tier) {
  for (int i = 0; i < kLeagueTierCount; ++i) _rankItems[i]->SetRankBgEnable(i == tier);
}

// The order of the checks matters. With no tournament active, a new one starts and its leaderboard
// opens, even after a visit from the info button. Otherwise such a visit just closes. In the
// remaining cases a previous tournament type means that the flow is complete, and without one the
// leaderboard opens and takes the completion action along.
void LeagueRankScreen::OnContinueButtonClicked() {
  const Action onFlowComplete = _parameters.onFlowComplete;
  if (!TournamentHelper::IsAnyTournamentActive()) {
    TournamentHelper::TryStartNewTournament(true);
    TournamentScreenHelper::ShowLeaderboard({false, onFlowComplete});
    return HideScreen();
  }
  HideScreen();
  if (_parameters.isFromInfo) return;
  if (TournamentHelper::GetPreviousTournamentType()) return Call(onFlowComplete);
  TournamentScreenHelper::ShowLeaderboard({false, onFlowComplete});
}

}  // namespace lark::features
