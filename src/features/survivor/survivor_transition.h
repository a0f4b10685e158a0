// The clouds that cover every change of scene into and out of a survivor run. They gather over the screen, the scene
// loads behind them without the usual transition, and they part again once it has loaded.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/scenes/scene_handler.h"

namespace lark::features {

class SurvivorTransitionMono final : public Component {
 public:
  static constexpr const char* kTemplate = "SurvivorTransition";
  // Start-up hook: defines the template.
  static void DefineTemplate();

  void Appear();
  void Disappear();
  void OnAppearComplete();
  void OnDisappearComplete();

  SceneType targetScene = SceneType::None;

 private:
  std::vector<RectTransform*> _clouds;
  std::vector<Vec2> _restPlaces;
  RectTransform* _cover = nullptr;
  Tween _motion;

  friend class SurvivorTransitionBuilder;
};

class SurvivorTransitionManager {
 public:
  static void Load(SceneType targetScene);
};

}  // namespace lark::features
