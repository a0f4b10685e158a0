/*
 * Builds the top of the HUD and ties it to the rules of the running level. OnCreate makes the
 * parts and then subscribes to the rules' events, whose handlers use the pointers set by BuildTop.
 * The plates, the skip button and the hint start hidden: SetReferences shows the ones that suit
 * the level, and the skip button follows after a wait. GameManager hears back when a skip is asked
 * for, when its ad ends and when a flying "-1" lands. In a survivor run both plates stay hidden
 * and the move count goes to SurvivorAdapter.
 */
#include "gameplay/hud/ui_manager.h"

#include "engine/core/random.h"
#include "engine/input/viewport.h"
#include "engine/render/camera_rig.h"
#include "engine/scene/button_scope.h"
#include "features/league/tournament_helper.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/rewards/reward_flights.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/hud/move_counter.h"
#include "gameplay/models/celebration.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/stage/initer.h"
#include "kit/kit.h"
#include "menu/settings/settings_screen.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"

namespace lark::gameplay {
namespace {

constexpr float kTop = 76;
constexpr float kFadeOutSeconds = 0.3f;
constexpr float kGradientHeight = 520;
// By the group of the equipped environment: meadow, autumn, desert, snow, twilight, lava.
constexpr std::array kTopGradientColors = {Rgb(0x1f6b45), Rgb(0x8a4a1c), Rgb(0xa8672b),
                                           Rgb(0x3f6cb0), Rgb(0x122a4d), Rgb(0x2e1226)};

constexpr int kHintLevel = 1;
constexpr int kLastPatientLevel = 10;
constexpr float kPatientSkipSeconds = 600;
constexpr float kSkipSeconds = 30;

constexpr int kSurvivorMostMoves = 100;

constexpr Vec2 kCarJumperTextOffset{0, 190};
constexpr float kCarJumperTextSeconds = 0.55f;

// One way for the camera to shake; a value left out of `style` keeps the default of ShakeStyle.
struct CameraShakeValues {
  float seconds;
  float strength;
  ShakeStyle style;
};
constexpr std::array kCameraShakes = {CameraShakeValues{0.4f, 1.1f, {.vibrato = 28}},
                                      CameraShakeValues{0.5f, 0.9f, {.vibrato = 22, .randomness = 60}},
                                      CameraShakeValues{0.35f, 1.4f, {.vibrato = 32, .randomness = 30}}};

void AddTopGradient(Node& hud) {
  const size_t group = PersistenceManagerOld::GetEquippedSkin(SkinType::Environment).groupIndex;
  // A survivor run, or a group beyond the table, takes the first colour. With six colours, group 5
  // still has its own, while group 6 falls back to index 0.
  const bool hasOwnColor = !SurvivorAdapter::IsRunning() && group < kTopGradientColors.size();
  const Color color = kTopGradientColors[hasOwnColor ? group : 0];
  Image& shade = AddImage(hud, {}, {.anchor = Anchor::TopEdge, .size = {0, kGradientHeight}});
  // The shade lies over the top 520 units of the screen, so it must let touches through to what is
  // behind it.
  shade.SetGradient(color.WithAlpha(0.8f), color.WithAlpha(0)).SetBlocksTouches(false);
  // The HUD's other parts (the survivor run's bars, the gun) are built before this: the shade goes behind them all.
  shade.GetNode().SetAsFirstSibling();
}

void ShakeCamera() {
  // The pick comes from the cosmetic generator, so a shake takes no number from any other random
  // sequence.
  const CameraShakeValues& shake = CosmeticRandom().Pick(kCameraShakes);
  Node& shot = Initer::Get().GetVirtualCamera().GetNode();
  Tween(shot).Shake(Channel::LocalPosition(shot), shake.strength, shake.seconds, shake.style);
}

}  // namespace

Node& UIManager::Build(Node& scene) {
  Node& hud = AddCanvas(scene, "Hud").GetNode();
  hud.tag = ScreenManager::kMainCanvasTag;
  // The fade after a won level works on this group and so takes the whole HUD with it.
  hud.Add<CanvasGroup>();
  hud.Add<ButtonScope>("Hud");
  hud.Add<UIManager>();
  return hud;
}

void UIManager::BuildTop() {
  Node& hud = GetNode();
  const std::string level = fmt::format("Level {}", LevelHelper::GetLevelIndex());
  AddTopGradient(hud);

  // Both plates are built at the top centre, whatever the level, and SetReferences later shows one
  // of them. That way the handlers can call the counter without a null check, even when it is
  // hidden.
  _hudWithMoveLimit = &MoveCounter::Add(hud, level, {.anchor = Anchor::Top, .at = {0, -kTop}});
  auto& plate = kit::Plate(hud, kit::Tone::Blue, {.anchor = Anchor::Top, .at = {0, -kTop - 16}, .size = {460, 154}},
                           {.radius = 60, .gloss = true, .shadow = true});
  AddText(plate, level, kit::Outlined(kit::kButtonTextSize, kit::Tone::Blue), Stretch({30, 0, 30, 16}));
  _hudNoMoveLimit = &plate.GetNode();

  if (!SurvivorAdapter::IsRunning()) {
    menu::SettingsButton(hud, menu::SettingsScreenOpenSource::Gameplay,
                         {.anchor = Anchor::TopRight, .at = {-kit::kMargin, -kTop - 16}});
  }
  // The pivot is the button's centre, so PopIn grows it from the middle. At x 164 and 264 wide,
  // its left edge is 32 units from the side of the screen.
  const Place skipPlace{.anchor = Anchor::TopLeft, .at = {164, -kTop - 93}, .size = {264, 132}, .pivot = kCenterPivot};
  _hudSkipButton = &services::RewardedAdButton(hud, "Skip", Bind(&UIManager::OnSkipClickedInHUD),
                                               {.name = "Skip", .place = skipPlace})
                        .GetNode();

  // The first level alone shows the hint.
  if (LevelHelper::GetLevelIndex() == kHintLevel) {
    const Place hintPlace{.anchor = Anchor::Top, .at = {0, -370}, .size = {1000, 0}, .pivot = kCenterPivot};
    _tutorialText = &kit::Label(hud, "Tap a car to drive it away!", kit::kButtonTextSize, hintPlace).GetNode();
    kit::Pulse(_tutorialText, 0.025f, 1.6f);
    _tutorialText->SetActive(false);
  }
  // Hidden here, not left out: the counter or the plain plate returns in SetReferences, the skip
  // button in StartSideSkip.
  for (Node* part : {&_hudWithMoveLimit->GetNode(), _hudNoMoveLimit, _hudSkipButton}) part->SetActive(false);
}

void UIManager::OnCreate() {
  SceneSingleton::OnCreate();
  BuildTop();  // Only now has the GameManager taken up the game type.
  ListenToRules();
  // Checked once, on creation: with a tournament active at that moment, no celebration is
  // registered for this HUD.
  if (features::TournamentHelper::IsAnyTournamentActive()) return;
  // The celebration goes under the scene's root because the HUD fades out on a win and would take
  // a child of its own with it.
  const auto celebrate = [](Parameters&) { Scene::Root().AddChild("Celebration", BuildCelebrationArea); };
  GameEventHubHelper::Register(this, GameEventType::LevelSuccess, {.distribute = celebrate});
}

void UIManager::ListenToRules() {
  GameManager& rules = GameManager::Get();
  rules.onMovesChanged.Subscribe(this, &UIManager::UpdateMovesLeftText);
  rules.onRedLightPenalty.Subscribe(this, [this] { _hudWithMoveLimit->PlayRedLight(); });
  rules.onBlastLanded.Subscribe(this, &UIManager::ShowBlast);
  rules.onSideSkipAllowed.Subscribe(this, [this] { Start(StartSideSkip()); });
  rules.onLevelWon.Subscribe(this, [this] {
    // The hint exists on the first level alone; on the others this pointer is null.
    if (_tutorialText) _tutorialText->SetActive(false);
    Tween(this).Fade(GetNode().Get<CanvasGroup>(), 0, kFadeOutSeconds);
  });
  CarJumperTutorialManager::Instance()->onMoveOwed.Subscribe(this, &UIManager::PlayCarJumperMovesAnimation);
}

void UIManager::SetReferences() {
  // Leaves both plates hidden and moveCounterPoint unset by this HUD.
  if (SurvivorAdapter::IsRunning()) return;
  const bool hasMoveLimit = GameManager::Get().LevelHasMoveLimit();
  _hudWithMoveLimit->GetNode().SetActive(hasMoveLimit);
  const Vec2 counter = Canvas::WorldToScreen(_hudWithMoveLimit->GetRect().WorldCenter());
  // Stored as a fraction of the viewport, not in pixels: a counter centred at x 540 on a screen
  // 1080 wide gives 0.5.
  GameManager::Get().moveCounterPoint = counter / Viewport::Size();
  _hudNoMoveLimit->SetActive(!hasMoveLimit);
  if (_tutorialText) _tutorialText->SetActive(LevelHelper::GetLevelIndex() == kHintLevel);
}

void UIManager::UpdateMovesLeftText() {
  const int moves = GameManager::Get().MovesShown();
  if (!SurvivorAdapter::IsRunning()) return _hudWithMoveLimit->SetMoves(moves);
  SurvivorAdapter::Get().UpdateMoveText(moves > kSurvivorMostMoves ? "99" : std::to_string(moves));
}

void UIManager::ShowBlast(int moves, bool forRocket) {
  // A hidden counter ignores this call, so on a level without a move limit the blast shows as the
  // camera shake alone.
  _hudWithMoveLimit->PlayBlast(moves, forRocket);
  ShakeCamera();
}

// Shows a "-1" where the move was owed, lets it rise 190 units in 0.55 seconds, then flies it into
// the counter. The rules are told only once it lands, so every step of the chain has to run to its
// end.
void UIManager::PlayCarJumperMovesAnimation(Vec3 startPosition) {
  const Vec2 start = Canvas::FromWorld3D(startPosition);
  RectTransform& label = AddText(*this, "-1", kit::Festive(150, kit::Tone::Red), {.at = start}).GetRect();
  kit::PopIn(label);
  Tween(this)
      .Slide(label, start + kCarJumperTextOffset, kCarJumperTextSeconds)
      .Ease(Ease::OutCubic)
      .Then([this, &label] {
        CurvedCollectParameters flight = ItemFlight({}, label, _hudWithMoveLimit->GetRect());
        // The label itself makes the flight instead of a copy, so no second "-1" is left behind at
        // the start.
        flight.spawnInstance = false;
        CurvedCollect::Build(std::move(flight), {}, Bind([this] {
                               _hudWithMoveLimit->PlayCount();
                               // This call does not depend on the counter being visible: PlayCount
                               // does nothing on a hidden one, and the rules still get their
                               // answer.
                               GameManager::Get().OnChainElementTutorialAnimationEnded();
                             }))
            .SetDestroyOnComplete(true)
            .Play();
      });
}

Task UIManager::StartSideSkip() {
  // Level 10 still waits 600 seconds, level 11 only 30. The wait starts when the rules allow the
  // skip, not when the level opens.
  co_await Wait(LevelHelper::GetLevelIndex() <= kLastPatientLevel ? kPatientSkipSeconds : kSkipSeconds);
  _hudSkipButton->SetActive(true);
  kit::PopIn(_hudSkipButton);
}

void UIManager::OnSkipClickedInHUD() {
  // The rules can refuse, and then no ad is shown.
  if (!GameManager::Get().AskSideSkip()) return;
  services::AdManagerAdapter::ShowRewardedAd(
      {"side_skip"}, Bind([](services::AdShowResult result) {
        // Any result other than Failed counts as a yes. The answer is given in both cases, so the
        // rules also learn of an ad that failed. The callback captures nothing and does not need
        // this HUD to exist when the ad ends.
        GameManager::Get().AnswerSideSkip(result != services::AdShowResult::Failed);
      }));
}

}  // namespace lark::gameplay
