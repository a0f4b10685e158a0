/*
 * Shows the logo and the progress bar while the initializer runs, then loads the next scene. Two
 * courses run side by side: the logo, which ends in EndLogo, and the initializer, which reports
 * through OnInitializerProgress and OnInitializerComplete. Progress does not move the bar until
 * the logo is over, while completion acts at once, logo or not. The bar's movements go through
 * MoveBar, which keeps a single tween.
 */
#include "framework/startup/loading_scene_controller.h"

#include "engine/core/app_run.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "framework/startup/initial_analytics_events.h"
#include "framework/startup/initializer.h"
#include "kit/kivo_button.h"

namespace lark::inline framework {
namespace {

constexpr bool kIsKivoLogoEnabled = true;

// Each step of the bar takes a different while, which reads as work being done.
constexpr float kShortestBarStep = 0.7f;
constexpr float kLongestBarStep = 1.3f;
constexpr float kBarFillSeconds = 0.05f;

struct State {
  Event<> onSupportButtonPressed;
};

void LoadNextScene() {
  Tweens::KillAll();
  // A served configuration that lacks the key must not strand the player here.
  int sagaStartLevel = 0;
  Guard([&] { sagaStartLevel = ConfigSystem::GetInt(ConfigKeys::SagaStartLevel); });
  // With a start level of 10, index 9 goes to the game and index 10 to the menu; the fallback of 0
  // sends any index from 0 up to the menu.
  const bool isInFirstLevels = LevelHelper::GetLevelIndex() < sagaStartLevel;
  SceneHandler::LoadScene(isInFirstLevels ? SceneType::Game : SceneType::Menu, "Loading Scene Controller");
}

}  // namespace

void LoadingSceneController::Initialize() {
  Guard(InitialAnalyticsEvents::Init);
  _parts.splashScreen->SetActive(true);
  _parts.userIdText->SetText(KivoIdHelper::GetID());
  SetUpSupportButton();

  // Both must be in place before Initialize, which raises the first progress and may report
  // completion before it returns.
  Initializer::RegisterHolderInitializationComplete(Bind(&LoadingSceneController::OnInitializerComplete));
  Initializer::OnInitializerProgress().Subscribe(this, &LoadingSceneController::OnInitializerProgress);
  Initializer::Initialize();
  kIsKivoLogoEnabled ? PlayLogo() : EndLogo();
}

Event<>& LoadingSceneController::OnSupportButtonPressed() { return RunState<State>().onSupportButtonPressed; }

void LoadingSceneController::SetUpSupportButton() {
  kit::KivoButton* button = _parts.supportButton;
  if (!button) return;
  button->GetNode().SetActive(OnSupportButtonPressed().HasSubscribers());
  button->SetIgnoreInputBlockers(true);
  button->onClick.Subscribe(this, [] { OnSupportButtonPressed().Raise(); });
}

void LoadingSceneController::PlayLogo() {
  Image& logo = *_parts.splashLogo;
  _parts.splashCanvasGroup->GetNode().SetActive(true);
  logo.SetColor({1, 1, 1, 0});
  Tween(this)
      .Fade(logo, 1, 0.3f)
      .At(0.5f)
      .Scale(logo.GetNode(), 0.05f, 1)
      .Relative()
      .Then()
      .Fade(*_parts.splashCanvasGroup, 0, 0.5f)
      .OnComplete([this] { EndLogo(); });
}

void LoadingSceneController::EndLogo() {
  _parts.splashCanvasGroup->GetNode().SetActive(false);
  _splashEnded = true;
  OnInitializerProgress(_lastProgress);
}

void LoadingSceneController::OnInitializerProgress(float progress) {
  _lastProgress = progress;
  // Progress during the logo is only remembered, and EndLogo replays it. After completion a new
  // movement is refused, since MoveBar would kill the tween that carries the scene load.
  if (_isInitializationCompleted || !_splashEnded) return;
  MoveBar(progress, CosmeticRandom().Range(kShortestBarStep, kLongestBarStep));
}

void LoadingSceneController::OnInitializerComplete() {
  _isInitializationCompleted = true;
  MoveBar(1, kBarFillSeconds);
  // Attached after MoveBar, which has just replaced the tween.
  _sliderTween.OnComplete(LoadNextScene);
}

// Starts from where the bar stands, so that a step cut short causes no jump.
void LoadingSceneController::MoveBar(float to, float seconds) {
  Slider* bar = _parts.progressSlider;
  _sliderTween.Kill();
  _sliderTween = Tween(this).Value(bar->Value(), to, seconds, [bar](float value) { bar->SetValue(value); });
  _sliderTween.Ease(Ease::Linear);
}

}  // namespace lark::inline framework
