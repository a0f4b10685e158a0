#include "features/survivor/survivor_transition.h"

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "framework/audio/audio_manager.h"
#include "framework/logging/log.h"
#include "framework/scenes/scene_handler.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr int kOrder = 60;  // over the ordinary transition, which a scene change may also bring
constexpr float kAppearSeconds = 0.55f;
constexpr float kDisappearSeconds = 0.5f;
constexpr float kCloudWidth = 1250;
constexpr int kCloudRows = 5;
constexpr float kRowStep = Canvas::kHeight / (kCloudRows - 1);
constexpr float kAwayX = 2200;

struct State {
  // The clouds whose scene has not loaded yet.
  Ref<SurvivorTransitionMono> pending;
};

}  // namespace

class SurvivorTransitionBuilder {
 public:
  static void Build(Node& root) {
    Canvas& canvas = AddCanvas(root, "SurvivorTransitionCanvas", SortingLayer::Overlay, kOrder);
    auto& mono = root.Add<SurvivorTransitionMono>();
    RectTransform& cover = AddRect(canvas, "Cover");
    cover.GetNode().Add<CanvasGroup>();
    AddImage(cover, {}, Stretch()).SetGradient(Rgb(0xbfe6ff), Rgb(0xf4fbff));
    mono._cover = &cover;
    // Two banks of clouds, one from each side, overlapping in the middle.
    for (int row = 0; row < kCloudRows; ++row) {
      const float y = Canvas::kHeight / 2 - static_cast<float>(row) * kRowStep;
      for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (380 + static_cast<float>(row % 2) * 120);
        const float width = kCloudWidth + static_cast<float>((row * 3 + (side > 0 ? 1 : 0)) % 4) * 120;
        Image& cloud = AddImage(canvas, "town/cloud", {.at = {x, y}, .size = {width, 0}});
        mono._clouds.push_back(&cloud.GetRect());
        mono._restPlaces.push_back({x, y});
      }
    }
    canvas.GetNode().SetActive(false);
  }
};

void SurvivorTransitionMono::DefineTemplate() { Scene::DefineTemplate(kTemplate, SurvivorTransitionBuilder::Build); }

void SurvivorTransitionMono::Appear() {
  AudioManager::PlayAudio(AudioType::SurvivorCloudLoading);
  GetNode().FindInChildren<Canvas>()->GetNode().SetActive(true);
  _motion = Tween(this).Unscaled().Lasting();
  _cover->GetNode().Get<CanvasGroup>().SetAlpha(0);
  _motion.Fade(_cover->GetNode().Get<CanvasGroup>(), 1, kAppearSeconds).Ease(Ease::InQuad);
  for (size_t i = 0; i < _clouds.size(); ++i) {
    const Vec2 rest = _restPlaces[i];
    const float away = rest.x < 0 ? -kAwayX : kAwayX;
    _motion.Slide(*_clouds[i], rest, kAppearSeconds).From({rest.x + away, rest.y}).Ease(Ease::OutCubic);
  }
  _motion.OnComplete([this] { OnAppearComplete(); });
}

// Called as the scene's load ends, when no sound plays yet: the clouds' sound waits for their first step.
void SurvivorTransitionMono::Disappear() {
  _motion.Kill();
  _motion = Tween(this).Unscaled().Lasting().At(0, Sfx(AudioType::SurvivorCloudLoadingDisappear));
  _motion.Fade(_cover->GetNode().Get<CanvasGroup>(), 0, kDisappearSeconds).Ease(Ease::OutQuad);
  for (size_t i = 0; i < _clouds.size(); ++i) {
    const Vec2 rest = _restPlaces[i];
    _motion.Slide(*_clouds[i], {rest.x + (rest.x < 0 ? -kAwayX : kAwayX), rest.y}, kDisappearSeconds)
        .Ease(Ease::InCubic);
  }
  _motion.OnComplete([this] { OnDisappearComplete(); });
}

void SurvivorTransitionMono::OnAppearComplete() {
  // Parts once the next scene has loaded, and only for this load.
  SceneHandler::OnSceneLoad().Subscribe(this, [this](SceneType) {
    SceneHandler::OnSceneLoad().UnsubscribeAll(this);
    RunState<State>().pending = nullptr;
    Disappear();
  });
  SceneHandler::LoadScene(targetScene, "", false);
}

void SurvivorTransitionMono::OnDisappearComplete() { GetNode().Destroy(); }

void SurvivorTransitionManager::Load(SceneType targetScene) {
  // A second tap on the way out: the scene already asked for comes, under one cover.
  Ref<SurvivorTransitionMono>& pending = RunState<State>().pending;
  if (pending) return Log::Info("The survivor transition to {} is under way already", EnumName(pending->targetScene));
  Node& node = Scene::Instantiate(SurvivorTransitionMono::kTemplate, Scene::Persistent());
  auto& mono = node.Get<SurvivorTransitionMono>();
  mono.targetScene = targetScene;
  pending = mono;
  mono.Appear();
}

}  // namespace lark::features
