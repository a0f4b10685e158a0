/*
 * Shows the three tournaments as plates along a rising bar and leads on to the next screen.
 * Prepare picks the route: straight to the rank screen when the previous and the active tournament
 * are both the league, straight on as if Continue were tapped when not all tournaments are
 * enabled, and otherwise the animated way. OnContinueClick reports the closing and, unless the
 * screen was opened for information, starts a tournament where one is due and opens the screen
 * that fits it. The callback for the end of the flow is handed on to that screen.
 */
#include "features/league/screens/intro_screen.h"

#include "engine/animation/animator.h"
#include "engine/ui/slider.h"
#include "features/league/league_helper.h"
#include "features/league/screens/league_looks.h"
#include "features/league/tournament_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/profile/avatar.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr const char* kDefaultText =
    R"(Qualify for Trophy League by completing the <color="red"> 1 Hour </color> and <color="red"> 24 Hour </color>Tournaments!)";
constexpr const char* kTrophyText =
    "Beat levels to collect trophies, qualify for higher leagues and get better rewards!";
constexpr std::array<const char*, kTournamentCount> kLengths{"1 Hour", "24 Hours", "Every Week"};

// The bar runs upwards past the three plates, and fills the last stretch to the player's.
constexpr float kBarLength = 860;
constexpr float kBarX = -364;
constexpr float kBarFoot = 20;
constexpr float kLastStretch = 0.2f;
constexpr float kFillSeconds = 1;
constexpr float kPlateLead = 0.5f;  // before the bar arrives
constexpr Vec2 kPlateSize{690, 280};

// The stops lie at 0.2, 0.6 and 1.0 of the bar. The plates are placed by them and the fill ends on
// them, so the bar comes to rest level with the middle of the active plate.
constexpr float StopOf(int index) { return static_cast<float>(index) * 0.4f + kLastStretch; }

}  // namespace

// One tournament on the way: its plate, and its stop on the bar.
class TournamentNamePanel : public UiComponent {
 public:
  explicit TournamentNamePanel(TournamentType type) : _type(type) {}

  void Play(std::string_view clip) { _animator->Play(clip); }

 private:
  void OnAttached() override {
    UiComponent::OnAttached();
    const bool isLeague = _type == TournamentType::Tournament3;
    // The tier counts for the league alone: 2 + 2 = 4 gives Gold's look, while Starter and Rookie
    // stay at 0 and 1.
    const LeagueLook look = LeagueLook::Of(NormalizedLeagueIndex(_type, LeagueType::Gold));
    RectTransform& card = AddRect(*this, "Card", {Anchor::Right, {-kPlateSize.x / 2, 0}, kPlateSize, kCenterPivot});
    Image& glow = kit::Rounded(card, Stretch(-16), kit::PaletteOf(Tone::Gold).light, 72);
    auto& plate = kit::Plate(card, look.tone, Stretch(), {.radius = 56, .gloss = true});
    Image& badge = AddImage(plate, look.badge, {.at = {-215, 8}, .size = Vec2(isLeague ? 240 : 200)});
    AddText(plate, TournamentHelper::GetTournamentName(_type), kit::Wrapped(kit::Outlined(62, look.tone)),
            {.at = {112, 46}, .size = {410, 160}});
    kit::TimerPill(plate, kLengths.at(static_cast<int>(_type)), {.at = {118, -72}, .size = {310, 64}});
    // Lies clear over the plate until a clip fades it in to dim the card.
    Image& veil = kit::Rounded(card, Stretch(), kit::kPaper.WithAlpha(0), 56);
    Node& sparkles = AddRect(card, "Sparkles").GetNode();
    kit::Sparkles(sparkles, kPlateSize);

    // Lock, check and avatar share this one place on the bar, so the clips decide which of them is
    // seen.
    const Place stop{.at = {kBarX, 0}, .size = Vec2(108)};
    Image& lock = AddImage(AddImage(*this, "shapes/circle", stop, kit::kSoftInk), "glyphs/lock", {.size = Vec2(60)});
    Image& check = AddImage(*this, "shapes/circle", stop, kit::PaletteOf(Tone::Green).lip);
    AddImage(check, "glyphs/check", {.size = Vec2(64)});
    auto& you = services::Avatar(*this, {.at = stop.at, .size = Vec2(148)});
    kit::Pill(you, "You", Tone::Green, {.anchor = Anchor::Bottom, .at = {0, -34}, .size = {124, 56}});
    // The lock is left out here: a plate shows it until a clip covers it with the check or shrinks
    // it away.
    for (Node* node : {&glow.GetNode(), &sparkles, &check.GetNode(), &you.GetNode()}) node->SetActive(false);

    _animator = &GetNode().Add<Animator>();
    _animator->Add("TournamentPlatesDisabled").Fade(veil, {{0, 0.45f}}).Scale(card, {{0, 0.94f}});
    _animator->Add("Tournament_Completed")
        .Show(check, {{0, true}})
        .Scale(check, {{0, 1}, {0.2f, 1.25f}, {0.4f, 1}})
        .Scale(card, {{0, 0.94f}});
    // Starts from the veil and scale that TournamentPlatesDisabled leaves behind, 0.45 and 0.94,
    // so the plate lights up without a jump. The player's looks are fetched as the clip begins,
    // which spares the other plates.
    _animator->Add("Tournament_Active")
        .OnEnter([&you] { you.SetUserVisuals(); })
        .Fade(veil, {{0, 0.45f}, {0.3f, 0}})
        .Scale(card, {{0, 0.94f}, {0.35f, 1.07f}, {0.65f, 1}})
        .Scale(badge, {{0.3f, 1}, {0.5f, 1.25f}, {0.8f, 1}})
        .Show(glow, {{0, false}, {0.2f, true}})
        .Show(sparkles, {{0, true}})
        .Show(you, {{0, true}})
        .Scale(lock, {{0, 1}, {0.25f, 0.0f}})
        .Scale(you, {{0.25f, 0.0f}, {0.6f, 1, Ease::OutBack}});
  }

  TournamentType _type;
  Animator* _animator = nullptr;
};

void TournamentIntroScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Tournaments", {}, {.tone = Tone::Purple});
  // The last plate is centred on the top of the bar, so half its height, 140, reaches above it;
  // the extra 150 makes room for that.
  RectTransform& way = AddRect(popup.body, "Way", {.size = {kit::kBodyWidth, kBarFoot + kBarLength + 150}});
  Image& bar =
      kit::Rounded(way, {.anchor = Anchor::Bottom, .at = {kBarX, kBarFoot}, .size = {52, kBarLength}}, kit::kDarkPaper);
  Image& fill = kit::Rounded(bar, Stretch(), kit::PaletteOf(Tone::Green).base);
  _slider = &bar.GetNode().Add<Slider>(&fill.GetRect(), nullptr, Slider::Direction::BottomToTop);
  for (int i = 0; i < kTournamentCount; ++i) {
    const Place place{Anchor::BottomEdge, {0, kBarFoot + kBarLength * StopOf(i)}, {0, kPlateSize.y}, kCenterPivot};
    _plates[i] = &AddRect(way, "Plate", place).GetNode().Add<TournamentNamePanel>(static_cast<TournamentType>(i));
  }
  _continueAreaText = &kit::Paragraph(popup.body, "", {.size = {kit::kBodyWidth, 230}});
  kit::Button(popup.body, "Continue", Tone::Green, Bind(&TournamentIntroScreen::OnContinueClick));
}

void TournamentIntroScreen::Prepare(const BaseScreenParameters& parameters) {
  // Stored before a route is chosen, because ShowRankScreen and OnContinueClick take their
  // callbacks from it.
  _parameters = parameters.As<TournamentIntroScreenParameters>();
  const TournamentType active = TournamentHelper::GetActiveTournamentType();
  // A player who has just reached the league has a different previous tournament, and still gets
  // to see the bar reach the top.
  if (active == TournamentType::Tournament3 && TournamentHelper::GetPreviousTournamentType() == active) {
    ShowRankScreen();
    return HideScreen();
  }
  // The picture of the way would be a lie.
  if (!TournamentHelper::IsAllTournamentsEnabled()) return OnContinueClick();

  _continueAreaText->SetText(kDefaultText);
  Start(FillAudioRoutine());
  Start(PlayFillAnimation(active));
}

// For the Rookie Tournament, index 1, the first plate shows as completed and the other two as
// disabled. The bar then fills from 0.4 to 0.6 in a second, and halfway through that the Rookie
// plate lights up.
Task TournamentIntroScreen::PlayFillAnimation(TournamentType active) {
  const int index = static_cast<int>(active);
  for (int i = 0; i < kTournamentCount; ++i) {
    _plates[i]->Play(i < index ? "Tournament_Completed" : "TournamentPlatesDisabled");
  }
  // A fill left from an earlier showing would pull the same slider elsewhere.
  Tweens::Kill(_slider);
  Tween(_slider).Fill(_slider, StopOf(index), kFillSeconds).From(StopOf(index) - kLastStretch).Ease(Ease::Linear);
  co_await Wait(kFillSeconds - kPlateLead);
  _plates.at(index)->Play("Tournament_Active");
  if (active == TournamentType::Tournament3) _continueAreaText->SetText(kTrophyText);
}

// Runs on its own clock: the shine comes at 1.45 seconds, after the bar has arrived at 1. A change
// to kFillSeconds does not move the sounds.
Task TournamentIntroScreen::FillAudioRoutine() {
  co_await Wait(0.05f);
  AudioManager::PlayAudio(AudioType::TournamentIntroFill);
  co_await Wait(1.4f);
  AudioManager::PlayAudio(AudioType::TournamentIntroShine);
}

void TournamentIntroScreen::OnContinueClick() {
  AudioManager::StopAudio(AudioType::TournamentIntroFill);
  AudioManager::StopAudio(AudioType::TournamentIntroShine);
  Call(_parameters.onScreenClose);
  if (!_parameters.isFromInfo) {
    const TournamentPersistedData& record = TournamentHelper::GetPersistedData();
    // Starts a tournament when there has been none before or a break is on; one that is under way
    // is kept. The type is read after this, so that the next screen fits the tournament now
    // running.
    if (!record.previousTournament || record.isInBreak) TournamentHelper::TryStartNewTournament(true);
    TournamentHelper::GetActiveTournamentType() == TournamentType::Tournament3 ? ShowRankScreen()
                                                                               : ShowShortTournament();
  }
  HideScreen();
}

void TournamentIntroScreen::ShowRankScreen() const {
  // Copies the callback instead of capturing this, because it runs from the rank screen, when this
  // one has been hidden. The new league is announced before the flow is reported complete.
  const auto startNewLeague = [onFlowComplete = _parameters.onFlowComplete] {
    LeagueHelper::OnNewLeagueStart().Raise();
    Call(onFlowComplete);
  };
  ScreenManager::ShowScreen(ScreenType::LeagueRankScreen, LeagueRankScreenParameters(false, startNewLeague));
}

void TournamentIntroScreen::ShowShortTournament() const {
  const Action showLeaderboard = [onFlowComplete = _parameters.onFlowComplete] {
    TournamentScreenHelper::ShowLeaderboard({false, onFlowComplete});
  };
  if (!TournamentHelper::IsAllTournamentsEnabled()) return showLeaderboard();
  // The participating screen gets the leaderboard as its follow-up, so the crowd gathers first.
  // Without all tournaments enabled, the line above skips it.
  ScreenManager::ShowScreen(TournamentScreenHelper::GetParticipatingScreenForTournament(), showLeaderboard);
}

}  // namespace lark::features
