/*
 * Shows a short message in one box, which is made at the first warning and used again for later
 * ones. The helper keeps a Ref to it in the run's state and builds a new canvas and box when that
 * Ref is empty. Each showing resets the looks, restarts the tween and ends by making the node
 * inactive.
 */
#include "framework/screens/overlay_warning.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "kit/surfaces.h"

namespace lark::inline framework {
namespace {

// Above the scene transition, which has 50 on the same layer.
constexpr int kSortingOrder = 100;
constexpr float kReadingSeconds = 1.6f;
constexpr float kFadeSeconds = 0.35f;
constexpr Vec2 kRestPosition{0, 260};
constexpr Vec2 kDrift{0, 90};

struct State {
  Ref<OverlayWarning> warning;
};

}  // namespace

OverlayWarning& OverlayWarning::Create(Node& canvas) {
  Node& node = AddColumn(canvas, {.padding = {56, 44}}, {.size = {1000, 0}}).GetNode();
  node.name = "OverlayWarningText";
  node.Add<CanvasGroup>().blocksTouches = false;
  // Reaches 6 beyond the ink box on each side. Its radius is 56 + 6, so the white rim is equally
  // wide round the corners.
  kit::Rounded(node, Stretch(-6), kWhite, 62);
  kit::Rounded(node, Stretch(), kit::kInk, 56);
  auto& warning = node.Add<OverlayWarning>();
  warning._warningText = &AddText(node, "", {.size = 62, .wrap = true}, {.anchor = Anchor::FillWidth});
  return warning;
}

void OverlayWarning::ShowTextWarning(std::string text) {
  Node& node = GetNode();
  node.SetActive(true);
  _warningText->SetText(std::move(text));
  auto& group = node.Get<CanvasGroup>();
  auto& rect = node.Get<RectTransform>();
  // The last showing left the box faded out and drifted up, or was cut off halfway, so both are
  // set back.
  group.SetAlpha(1);
  rect.SetAnchoredPosition(kRestPosition);

  // Otherwise the old tween would fade and hide the new message.
  _animation.Kill();
  // In all 0.25 + 1.6 + 0.35 = 2.2 seconds, whatever the game's time scale.
  _animation = Tween(this).Unscaled().Scale(node, 1, 0.25f).From(0.6f).Ease(Ease::OutBack).Wait(kReadingSeconds);
  _animation.Fade(group, 0, kFadeSeconds).Slide(rect, kRestPosition + kDrift, kFadeSeconds);
  _animation.OnComplete([this] { OnAnimationEnd(); });
}

void OverlayWarning::OnAnimationEnd() { GetNode().SetActive(false); }

void OverlayWarningHelper::ShowTextWarning(std::string text) {
  Ref<OverlayWarning>& warning = RunState<State>().warning;
  if (!warning) {
    auto& canvas = AddCanvas(Scene::Root(), "OverlayWarningCanvas", SortingLayer::Overlay, kSortingOrder);
    warning = OverlayWarning::Create(canvas.GetNode());
  }
  warning->ShowTextWarning(std::move(text));
}

}  // namespace lark::inline framework
