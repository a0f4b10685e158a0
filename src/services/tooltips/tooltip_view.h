// The bubble behind the tooltips of tooltips.h: there is one of each look, which every caller shares.
#pragma once

#include <cstdint>

#include "engine/tween/tween.h"
#include "kit/views.h"
#include "services/tooltips/tooltips.h"

namespace lark::services {

class TooltipView : public UiComponent {
 public:
  static TooltipView& Create(Node& parent, TooltipViewType look);

  // False for the tap that has just closed this caller's bubble.
  bool CanShowTooltip(const Node& caller);
  // `fill` builds the content in a column.
  void ShowTooltip(const TooltipPlacement& placement, const NodeBuilder& fill);
  void HideScreen();
  bool IsShowing() const { return _body->IsActive(); }

 private:
  void OnDisable() override;
  void Update() override;

  void CloseOnTouchDown();
  void HandlePositions(const TooltipPlacement& placement);
  Task Open();

  Node* _body = nullptr;
  Ref<Node> _content;
  RectTransform* _pointer = nullptr;
  Ref<const Node> _lastCallerObject;
  std::int64_t _lastTouchDownFrame = -1;
  bool _canOpen = true;
};

class TooltipHelper {
 public:
  static void Show(TooltipViewType look, const TooltipPlacement& placement, const NodeBuilder& fill);
  // Null until the look is first used, and again once its view has gone with its scene.
  static TooltipView* FindView(TooltipViewType look);
};

// For a bubble that is part of its owner's layout and opens in place. Its node is hidden while it is closed.
class CustomTooltipBase : public Component {
 public:
  virtual void Init() {}
  virtual void Reset();
  virtual void PlayCloseAnimation();
  virtual void PlayOpenAnimation();
  virtual void OnCloseAnimationComplete() { Reset(); }

 private:
  void Update() override;

  Tween _animation;
  bool _isTooltipActive = false;
};

}  // namespace lark::services
