/*
 * Keeps one shared bubble per look and moves it under whichever caller asks for it.
 * TooltipHelper::Show finds or creates the view and asks CanShowTooltip first, because the tap
 * that asks may be the one that has just closed the bubble. ShowTooltip then fills the body,
 * measures it, places it and starts Open, in that order, as each step uses the one before.
 * CustomTooltipBase does not use the shared view and runs its own open and close animations.
 */
#include "services/tooltips/tooltip_view.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/screens/screen_sorting.h"
#include "kit/kit.h"

namespace lark::services {
namespace {

// Of the canvas width, to each side of its middle.
constexpr float kSafeShare = 0.45f;
constexpr int kFramesUntilShown = 3;
constexpr int kSortingOffset = 5;
constexpr float kRadius = 52, kRim = 9;
constexpr Vec2 kPointerSize{80, 48};

struct Look {
  Color rim, top, bottom;
};

// By TooltipViewType.
constexpr std::array<Look, 3> kLooks = {{{Rgb(0x2b8ff0), kWhite, kit::kPaper},
                                         {Rgb(0x8a97b8), Rgb(0xf8faff), Rgb(0xd3dbec)},
                                         {Rgb(0xe89a12), Rgb(0xfff6c9), Rgb(0xffdc73)}}};

struct State {
  std::map<TooltipViewType, Ref<TooltipView>> views;
};

}  // namespace

TooltipView& TooltipView::Create(Node& parent, TooltipViewType type) {
  const Look& look = kLooks.at(static_cast<std::size_t>(type));
  // The size is a placeholder until ShowTooltip copies the body's measured size.
  Node& node = AddRect(parent, "TooltipView" + EnumName(type), {.size = Vec2(1)}).GetNode();
  node.Add<Canvas>().receivesTouches = false;
  node.Add<CanvasGroup>().blocksTouches = false;
  auto& view = node.Add<TooltipView>();
  // The view becomes a child of its caller or of a given parent, and must not take a place in that
  // node's layout.
  view.GetRect().SetIgnoreLayout();

  Layout& body = AddColumn(node, {.padding = {48, 36}});
  view._body = &body.GetNode();
  // The layers are added from back to front: shadow, rim, pointer, then the filling, inset by 9
  // with a radius of 52 - 9 = 43 so that the rim keeps an even width round the corners.
  kit::Rounded(body, Stretch({0, 12, 0, -12}), kit::kInk.WithAlpha(0.25f), kRadius);
  kit::Rounded(body, Stretch(), look.rim, kRadius);
  view._pointer = &AddImage(body, "shapes/pointer", {.size = kPointerSize}, look.rim).GetRect();
  view._pointer->SetIgnoreLayout();
  kit::Rounded(body, Stretch(kRim), kWhite, kRadius - kRim).SetGradient(look.top, look.bottom);
  view.HideScreen();
  return view;
}

bool TooltipView::CanShowTooltip(const Node& caller) {
  CloseOnTouchDown();
  // A touch on the open bubble's own caller clears _canOpen, so the tap that follows is refused
  // here. Forgetting the caller lets its next tap through, and another caller is not held back at
  // all.
  if (_canOpen || _lastCallerObject != &caller) return true;
  _lastCallerObject = nullptr;
  return false;
}

void TooltipView::ShowTooltip(const TooltipPlacement& placement, const NodeBuilder& fill) {
  GetNode().SetParent(placement.parent ? *placement.parent : placement.caller.node, Keep::LocalPose);
  // A pop-in cut short could leave the node partly scaled, which would spoil the world width that
  // HandlePositions measures.
  Tweens::Kill(GetNode());
  GetNode().SetLocalScale(1);
  GetNode().Get<Canvas>().sorting = {ScreenSortingHelper::kSortingLayer, placement.sortingOrder + kSortingOffset};
  _lastCallerObject = &placement.caller.node;

  if (_content) {
    // Switched off first, so that the old content takes no room in the layout below even if its
    // node outlives this call.
    _content->SetActive(false);
    _content->Destroy();
  }
  _body->SetActive(true);
  _content = kit::Column(*_body, {.spacing = 12}).GetNode();
  fill(*_content);
  // The size is read on the next line, so the layout cannot wait for its usual turn.
  Layout::RebuildNow();
  GetRect().SetSize(_body->Get<RectTransform>().Size());
  HandlePositions(placement);

  // An Open still waiting from an earlier call would otherwise run beside the new one.
  StopAllRoutines();
  Start(Open());
}

void TooltipView::HandlePositions(const TooltipPlacement& placement) {
  const Vec2 callerMiddle = placement.caller.node.Get<RectTransform>().WorldCenter();
  const Vec2 position = placement.position.value_or(callerMiddle);
  const bool isBelow = placement.vertical == VerticalViewType::AlwaysOnBottom ||
                       (placement.vertical == VerticalViewType::Dynamic && position.y > placement.centerPosition.y);

  // The pivot stays at the caller, so that the bubble grows out of it wherever it is pushed.
  float push = 0;
  if (placement.horizontal == HorizontalViewType::Dynamic) {
    const float width = GetRect().WorldBounds().Size().x;
    const float limit = kSafeShare * std::floor(Canvas::Size().x);
    // Only the part beyond the limit is pushed back, as a share of the width. On a canvas 1000
    // wide the limit is 450; a bubble 300 wide at x = 400 would end at 550, so push is 100 / 300
    // and the pivot 0.83, and it spans 150 to 450.
    push = (std::max(position.x + width / 2 - limit, 0.0f) + std::min(position.x - width / 2 + limit, 0.0f)) / width;
  }
  GetRect().SetPivot({0.5f + push, isBelow ? 1 : 0});
  GetNode().SetPosition(Vec3(position, 0));
  Vec2 at = GetRect().AnchoredPosition() + Vec2(0, isBelow ? -placement.verticalOffset : placement.verticalOffset);
  if (placement.horizontal == HorizontalViewType::Centered) at.x = 0;
  GetRect().SetAnchoredPosition(at);

  // The pointer keeps clear of the round corners.
  const float reach = std::max(GetRect().Width() / 2 - kRadius - kPointerSize.x / 4, 0.0f);
  // For a bubble 600 wide the reach is 300 - 52 - 20 = 228, so a caller 250 to the right has the
  // pointer at 228. A narrow bubble has a reach of 0, which keeps the pointer in the middle and
  // the clamp's bounds in order.
  const float x = std::clamp(_body->ToLocal(Vec3(callerMiddle, 0)).x, -reach, reach);
  _pointer->SetPlace({.anchor = isBelow ? Anchor::Top : Anchor::Bottom,
                      .at = {x, 0},
                      .size = kPointerSize,
                      .pivot = Vec2(0.5f, 0.75f)});
  _pointer->GetNode().SetLocalEuler({0, 0, isBelow ? 180 : 0});
}

Task TooltipView::Open() {
  auto& group = GetNode().Get<CanvasGroup>();
  // Hidden by alpha while the body stays active, so IsShowing is already true and a touch during
  // the wait can close it.
  group.SetAlpha(0);
  co_await WaitFrames(kFramesUntilShown);
  group.SetAlpha(1);
  kit::PopIn(GetNode()).Unscaled().Speed(1.6f);
}

void TooltipView::HideScreen() { _body->SetActive(false); }

void TooltipView::OnDisable() {
  HideScreen();
  // Update does not run while the node is disabled and could miss the release that allows opening
  // again.
  _canOpen = true;
}

// A release reaches the tapped element before this, which is what keeps a second tap from reopening the bubble.
void TooltipView::Update() {
  CloseOnTouchDown();
  if (!Input::IsTouching()) _canOpen = true;
}

// Once a frame, and ahead of a tap so quick that it begins and ends within one.
void TooltipView::CloseOnTouchDown() {
  // The first call to see a touch stores the frame, and later calls in that frame return. Without
  // this, Update could close a bubble that the same frame's tap had just opened.
  if (!Input::TouchBegan() || std::exchange(_lastTouchDownFrame, Time::Frame()) == Time::Frame()) return;
  if (!IsShowing()) return;
  _canOpen = false;
  HideScreen();
}

void TooltipHelper::Show(TooltipViewType look, const TooltipPlacement& placement, const NodeBuilder& fill) {
  Ref<TooltipView>& view = RunState<State>().views[look];
  // A view goes with the node it was last moved under, so the stored one may be gone or about to
  // go.
  if (!view || view->GetNode().IsDoomed()) view = TooltipView::Create(placement.caller.node, look);
  if (view->CanShowTooltip(placement.caller.node)) view->ShowTooltip(placement, fill);
}

TooltipView* TooltipHelper::FindView(TooltipViewType look) { return RunState<State>().views[look].Get(); }

void CustomTooltipBase::Reset() {
  _animation.Kill();
  _isTooltipActive = false;
  GetNode().SetActive(false);
}

void CustomTooltipBase::PlayOpenAnimation() {
  // The flag stays set until Reset, so a call while the bubble is open or still closing does
  // nothing.
  if (std::exchange(_isTooltipActive, true)) return;
  GetNode().SetActive(true);
  _animation = kit::PopIn(GetNode()).Unscaled();
}

void CustomTooltipBase::PlayCloseAnimation() {
  _animation.Kill();
  _animation = kit::PopOut(GetNode()).Unscaled().OnComplete(Bind(&CustomTooltipBase::OnCloseAnimationComplete));
}

void CustomTooltipBase::Update() {
  if (_isTooltipActive && Input::TouchBegan()) PlayCloseAnimation();
}

}  // namespace lark::services
