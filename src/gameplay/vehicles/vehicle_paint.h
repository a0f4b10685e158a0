// Two ways for a vehicle to call attention to itself by its paint.
#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"

namespace lark::gameplay {

struct CarColorTarget {
  Color targetColor = kWhite;     // Multiplies the paint.
  Color targetEmission = kClear;  // Glows over it, by its alpha.
  float tintDuration = 1;         // There and back.
  Easing curve = Ease::InOutSine;
  bool loop = false;
};

// Tints meshes towards a look, and puts their own back when stopped or switched off.
class CarColorChanger : public Component {
 public:
  // The meshes are children of this component's node.
  explicit CarColorChanger(const std::vector<MeshRenderer*>& meshes);

  void PlayCarColorChange(const CarColorTarget& target);
  void StopCarColorChange();

 protected:
  void OnDisable() override { StopCarColorChange(); }

  Tween _tween;

 private:
  struct Paint {
    MeshRenderer* mesh;
    Color tint;
    Color flash;
  };

  std::vector<Paint> _initialStates;
};

// Pulses meshes with a colour, and chimes every second pulse while no screen is open.
class SimpleLitShaderAnimator : public CarColorChanger {
 public:
  using CarColorChanger::CarColorChanger;

  Color targetColor = Rgb(0xff0000, 0.5f);  // Its alpha is how far it covers the paint.
  float duration = 1;                       // Of one leg.
  bool loop = true;

  void Animate();
  void StopAnimate() { StopCarColorChange(); }
  // Leaves the paint as it is now.
  void KillColorTweens() { _tween.Kill(); }
};

}  // namespace lark::gameplay
