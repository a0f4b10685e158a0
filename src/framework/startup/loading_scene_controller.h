#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace lark::inline engine {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace lark::inline engine

namespace lark::kit {
class KivoButton;
}

namespace lark::inline framework {

// The loading screen between the splash and the first real scene. It sends the launch events, plays the maker's logo,
// runs the initializer behind its bar, and then loads the game for a player in the first levels, else the menu. The
// template "Prefabs/LoadingSceneController" supplies the look.
class LoadingSceneController : public Component {
 public:
  // All below the controller's node. Only the support button may be absent.
  struct Parts {
    Slider* progressSlider = nullptr;
    CanvasGroup* splashCanvasGroup = nullptr;  // the layer that holds the logo
    Node* splashScreen = nullptr;              // the backdrop
    Image* splashLogo = nullptr;
    Text* userIdText = nullptr;
    kit::KivoButton* supportButton = nullptr;
  };

  explicit LoadingSceneController(const Parts& parts) : _parts(parts) {}

  // Called once, by the splash.
  void Initialize();

  // The feedback pop-up subscribes from its start-up hook; until someone does, the support button is hidden.
  static Event<>& OnSupportButtonPressed();

 private:
  void SetUpSupportButton();
  void PlayLogo();
  void EndLogo();
  void OnInitializerProgress(float progress);
  void OnInitializerComplete();
  void MoveBar(float to, float seconds);

  Parts _parts;
  Tween _sliderTween;
  float _lastProgress = 0;
  bool _splashEnded = false;
  bool _isInitializationCompleted = false;
};

}  // namespace lark::inline framework
