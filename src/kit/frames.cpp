/*
 * Builds the frames that hold a screen's content, and plays their opening and closing. Overlays
 * and pop-ups put a dimmer behind a column from AddStage(), while a page has a backdrop with a
 * header and a body; each gets a FrameMotion on its outermost node. That finds the part to pop by
 * the child name "Stage", so a page, which has none, just fades. Opening runs on the frame itself;
 * closing starts from the screen's onHiding and runs on a clone.
 */
#include "kit/frames.h"

#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "kit/banner_space.h"
#include "kit/buttons.h"
#include "kit/effects.h"
#include "kit/labels.h"
#include "kit/screen_stage.h"
#include "kit/surfaces.h"
#include "kit/town.h"

namespace lark::kit {
namespace {

constexpr float kFadeSeconds = 0.14f;
constexpr float kPopSeconds = 0.32f;
constexpr float kSmallScale = 0.8f;

constexpr float kFrameBorder = 36;
constexpr float kFrameLip = 22;
constexpr float kTitleBand = 192;
constexpr float kBodySpacing = 44;
// What is left on each side of the paper once the frame's border is taken off, so that the body
// comes out exactly kBodyWidth wide inside.
constexpr float kPaperPadding = (kContentWidth - kBodyWidth) / 2 - kFrameBorder;

// The headroom widens the upper margin alone: 90 of it leaves 200 above and 110 below.
// ClearOfBanner shortens the box further while a banner shows.
Layout& AddStage(UiParent parent, float headroom = 0) {
  constexpr float kEndMargin = 110;
  RectTransform& stage = FitBox(parent, Stretch({0, kEndMargin + headroom, 0, kEndMargin}));
  stage.GetNode().name = "Stage";
  stage.GetNode().Add<ClearOfBanner>();
  return AddColumn(stage, {.spacing = kMargin}, {.size = {kContentWidth, 0}});
}

}  // namespace

Image& Dimmer(UiParent parent, Action onTap, Color color) {
  Image& dimmer = AddImage(parent, {}, Stretch(), color);
  dimmer.GetNode().name = "Background";
  if (onTap) dimmer.GetNode().Add<KivoButton>().AddListener(std::move(onTap));
  return dimmer;
}

void FrameMotion::OnCreate() {
  // A frame outside any screen gets no closing. The loop in LeaveFadingCopy() relies on this: it
  // climbs until it meets a ScreenStage.
  if (auto* screen = GetNode().FindInParents<ScreenStage>()) {
    screen->onHiding.Subscribe(this, &FrameMotion::LeaveFadingCopy);
  }
}

void FrameMotion::OnEnable() {
  if (!playsOpening) return;
  _opening.Kill();
  _opening = Tween(this).Unscaled().Lasting().Fade(GetNode().GetOrAdd<CanvasGroup>(), 1, kFadeSeconds).From(0.2f);
  if (Node* stage = GetNode().FindChild("Stage")) {
    _opening.Scale(stage, 1, kPopSeconds).From(kSmallScale).Ease(Ease::OutBack);
  }
}

void FrameMotion::LeaveFadingCopy() {
  // One that has hardly appeared has nothing to fade from.
  const bool justOpened = _opening.IsActive() && _opening.Elapsed() < kFadeSeconds;
  if (!playsClosing || !IsActiveAndEnabled() || justOpened) return;

  Node* screen = &GetNode();
  while (!screen->Find<ScreenStage>()) screen = screen->Parent();
  // Goes beside the screen, not inside it, as the hiding of the screen would take the copy along.
  Node& copy = GetNode().Clone(*screen->Parent());
  const Canvas& canvas = *GetNode().FindInParents<Canvas>();
  // One order lower, so that a screen opening in the same place covers the copy while it fades.
  copy.Add<Canvas>(canvas.sorting.layer, canvas.sorting.order - 1).receivesTouches = false;
  // The cloned emitters would otherwise start afresh, such as confetti that falls each time it
  // becomes active.
  for (ParticleSystem* particles : copy.FindAllInChildren<ParticleSystem>()) particles->SetEnabled(false);

  const Tween closing = Tween(copy).Unscaled().Lasting();
  closing.Fade(copy.GetOrAdd<CanvasGroup>(), 0, kFadeSeconds).OnComplete([&copy] { copy.Destroy(); });
  if (Node* stage = copy.FindChild("Stage")) closing.Scale(stage, kSmallScale, kFadeSeconds).Ease(Ease::InQuad);
}

Layout& Overlay(UiParent root, Action onTapAnywhere) {
  Node& node = AddRect(root, "Overlay").GetNode();
  Dimmer(node, {}, kDim.WithAlpha(0.93f));  // With no card of its own, its words lie right on what is behind.
  Layout& column = AddStage(node);
  if (onTapAnywhere) {
    node.name = "Continue";
    node.Add<KivoButton>().AddListener(std::move(onTapAnywhere));
  }
  node.Add<FrameMotion>();
  return column;
}

IntroPage Intro(UiParent root, const IntroLook& look) {
  Layout& column = Overlay(root);
  if (!look.title.empty()) Title(column, look.title);
  Headline(column, look.headline, look.headlineTone);
  RectTransform& stage = Sunburst(column, {.size = Vec2(640)});
  Image& picture = AddImage(stage, look.picture, {.size = Vec2(look.pictureSize)});
  Sparkles(stage, Vec2(620));
  AddText(column, look.sentence, Wrapped(Outlined(look.sentenceSize)), {.size = {kBodyWidth, 0}});
  Spacer(column, 40);
  return {column, picture};
}

void PopupView::SetTone(Tone tone) {
  frame.SetTone(tone);
  title.SetOutlineColor(PaletteOf(tone).lip);
}

PopupView& Popup(UiParent root, std::string title, Action onClose, const PopupOptions& options) {
  Node& node = AddRect(root, "Popup").GetNode();
  node.Add<TownStill>();
  Dimmer(node, options.closesOnDimmer ? onClose : Action(), options.dim);
  Layout& stack = AddStage(node, options.headroom);

  PlateView& frame = Plate(stack, options.tone, {.size = {kContentWidth, 0}}, {.radius = 92, .lip = kFrameLip});
  // The lower padding is 36 + 22 = 58, so the paper ends above the lip; the upper one leaves the
  // band for the title.
  frame.GetNode().Add<Layout>(
      Layout::Kind::Column, LayoutStyle{.padding = {kFrameBorder, kTitleBand, kFrameBorder, kFrameBorder + kFrameLip}});
  Layout& body = AddColumn(frame, {.spacing = kBodySpacing, .padding = {kPaperPadding, 56}},
                           {.size = {kContentWidth - 2 * kFrameBorder, 0}});
  // Lies 7 units higher than the paper that is drawn over it, so just a dark rim shows along the
  // top.
  Rounded(body, Stretch({0, -7, 0, 7}), kInk.WithAlpha(0.16f), 64);
  Rounded(body, Stretch(), kPaper, 64);

  Text& heading =
      Title(frame, std::move(title), options.tone, {.anchor = Anchor::Top, .at = {0, -30}, .size = {820, 0}});
  heading.GetRect().SetIgnoreLayout();
  auto& popup = node.Add<PopupView>(stack.GetNode(), frame, body.GetNode(), heading);
  if (onClose) {
    popup.close = &CloseButton(frame, std::move(onClose), {.anchor = Anchor::TopRight, .at = {30, 34}});
    popup.close->GetRect().SetIgnoreLayout();
  }
  return popup;
}

PageView& Page(UiParent root, std::string title, Action onClose, Tone tone) {
  constexpr float kOverhang = 100;  // keeps the header's round corners off the screen
  constexpr float kLip = 18;
  Node& node = AddRect(root, "Page").GetNode();
  const Color deep = PaletteOf(tone).lip;
  AddImage(node, {}, Stretch()).SetGradient(Lerp(deep, kInk, 0.25f), Lerp(deep, kInk, 0.8f));
  Node& body = AddRect(node, "Body", Stretch({0, PageView::kHeaderHeight, 0, 0})).GetNode();
  // Only the body gives way to the banner; the backdrop still fills the screen behind it.
  body.Add<ClearOfBanner>();

  RectTransform& header = AddRect(node, "Header", {.anchor = Anchor::TopEdge, .size = {0, PageView::kHeaderHeight}});
  // Reaches kLip below the header, so that the face ends at the header's edge and the lip hangs
  // over the body.
  Plate(header, tone, Stretch({-kOverhang, -kOverhang, -kOverhang, -kLip}), {.lip = kLip, .shadow = true});
  Text& heading = Title(header, std::move(title), tone, {.at = {0, -16}, .size = {720, 0}});
  auto& page = node.Add<PageView>(header.GetNode(), body, heading);
  if (onClose) page.close = &CloseButton(header, std::move(onClose), {.anchor = Anchor::Right, .at = {-kMargin, -20}});
  return page;
}

}  // namespace lark::kit
