// Small behaviours that screens put on their nodes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace lark::inline engine {
class Text;
}

namespace lark::inline framework {

// Fades the CanvasGroup on its node, and those below it, along a curve, over and over while it is enabled.
class FadeCanvasMain : public Component {
 public:
  // Enabling does this; each further call adds another loop.
  void StartFade() { Start(Fade()); }

  float duration = 1;
  Curve alphaCurve = Curve::Linear();

 private:
  void OnCreate() override;
  void OnEnable() override { StartFade(); }
  void OnDisable() override { StopAllRoutines(); }
  Task Fade();
  void SetAlpha(float progress) const;

  std::vector<Ref<CanvasGroup>> _groups;
};

// Answers taps on the links of the Text on its node, and opens those that are web addresses.
class LinkOpener : public Component, public PointerHandler {
 public:
  static Event<const std::string& /*link*/>& OnLinkClicked();

  void OnPointerClick(const PointerEvent& event) override;
};

// Sizes a child as the fill of this frame, never so narrow that the ends of its sliced image are squeezed.
class SlicedFillBarSimple : public UiComponent {
 public:
  // The offsets are fractions of the frame's width.
  explicit SlicedFillBarSimple(RectTransform& fill, float leftOffsetPercent = 0, float rightOffsetPercent = 0);

  void Set01(float value);

 private:
  void OnEnable() override;
  void OnResized() override { Apply(); }
  void Apply() const;

  Ref<RectTransform> _fill;
  float _leftOffsetPercent, _rightOffsetPercent;
  float _normalized = 1;
};

// While enabled, keeps the Text on its node saying what another says.
class TextCloner : public Component {
 public:
  explicit TextCloner(Text& textSource);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Copy();

  Ref<Text> _textSource;
};

// Reports when its node is switched on or off.
class GameObjectActivationNotify : public Component {
 public:
  Event<bool> onActivationChanged;

 private:
  void OnEnable() override { onActivationChanged.Raise(true); }
  void OnDisable() override { onActivationChanged.Raise(false); }
};

// Stands its node at one x while the target is active, and at another, to close the gap, while it is not.
class AnchoredPositionSetterByTargetObjectActivation : public UiComponent {
 public:
  AnchoredPositionSetterByTargetObjectActivation(GameObjectActivationNotify& target, float defaultXPosition,
                                                 float targetXPosition);

 private:
  void OnCreate() override;
  void Apply(bool targetIsActive);

  Ref<GameObjectActivationNotify> _target;
  float _defaultXPosition, _targetXPosition;
};

// Puts the Canvas on its node on a layer each time it is enabled.
class CanvasSortingLayerIDsetter : public Component {
 public:
  explicit CanvasSortingLayerIDsetter(SortingLayer layer) : _layer(layer) {}

 private:
  void OnEnable() override { GetNode().Get<Canvas>().sorting.layer = _layer; }

  SortingLayer _layer;
};

// Feeds animated looks a time that wraps every ten seconds, so that it never loses precision.
class ShaderTimeSetter : public Component {
 public:
  Event<float> onTimer;

 private:
  void Update() override;

  float _timer = 0;
};

}  // namespace lark::inline framework
