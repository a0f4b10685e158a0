/*
 * Builds a progress bar with a picture at its end and animates the one step that the latest win
 * added. Activate fetches the stretch and passes it to Show, which sets the state before the win
 * at once and tweens to the new one. SetLoadingBarText closes the step, and a full count there
 * turns the bar gold and plays the clip that AddUnlockClip prepared while the component was
 * attached.
 */
#include "features/element_progress/element_progress_manager.h"

#include "engine/animation/animator.h"
#include "features/element_progress/element_progress_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr const char* kUnlockClip = "ElementProgressActive";
constexpr Vec2 kSize{920, 210};
constexpr float kPictureSize = 210;
constexpr Color kShadowColor = Rgb(0x98a3c8);

// The fill waits until the screen has brought the bar in.
constexpr float kFillDelay = 1.2f;
constexpr float kFillDuration = 0.6f;

}  // namespace

Sprite ElementPicture(Element element) { return "elements/" + EnumName(element); }

ElementProgressManager& ElementProgressManager::Create(UiParent parent) {
  return AddRect(parent, "ElementProgress", {.size = kSize}).GetNode().Add<ElementProgressManager>();
}

void ElementProgressManager::OnAttached() {
  UiComponent::OnAttached();
  _caption = &AddText(*this, "", kit::Aligned(kit::Outlined(48), TextAlign::Left),
                      {.anchor = Anchor::Left, .at = {28, 50}, .size = {600, 70}});
  kit::Rounded(*this, {.anchor = Anchor::Left, .at = {-6, -34}, .size = {752, 100}}, kWhite.WithAlpha(0.3f));
  _bar = &kit::ProgressBar(*this, kit::Tone::Green, {.anchor = Anchor::Left, .at = {0, -34}, .size = {740, 88}});

  // The offset of half the width, with a centre pivot, sets the picture flush with the right edge
  // and lets the unlock clip scale and turn it about its middle.
  const Place atEnd{
      .anchor = Anchor::Right, .at = {-kPictureSize / 2, 0}, .size = Vec2(kPictureSize), .pivot = kCenterPivot};
  Node& picture = AddRect(*this, "Picture", atEnd).GetNode();
  kit::Plate(picture, kit::Tone::Blue, Stretch(), {.radius = 56, .lip = 12});
  kit::Rounded(picture, Stretch({12, 12, 12, 24}), kit::kPaper, 46);
  const Place inside = Stretch({20, 14, 20, 26});
  // Both images share one rect and one sprite. The grey one lies below, and the coloured one is
  // uncovered over it from the bottom as its fill amount grows.
  _closeImage = &AddImage(picture, {}, inside, kShadowColor).SetGrey(true);
  _openImage = &AddImage(picture, {}, inside).SetFillFrom(FillFrom::Bottom);
  // Comes last because the clip also animates the label of the bar made above.
  AddUnlockClip(picture);
}

void ElementProgressManager::AddUnlockClip(Node& picture) {
  Node& rays = kit::Sunburst(picture, {.size = Vec2(kPictureSize)}).GetNode();
  // As first sibling the rays lie behind the plate, and a scale of 0 hides them until the clip
  // opens them.
  rays.SetAsFirstSibling();
  rays.SetLocalScale(0);
  ParticleSystem& sparks = AddParticles(picture, "Sparks", LandingSparkles());
  sparks.settings.playOnEnable = false;
  GetNode()
      .Add<ClipPlayer>()
      .Add(kUnlockClip)
      .Scale(picture, {{0, 1}, {0.2f, 1.45f, Ease::OutQuad}, {0.6f, 1.1f, Ease::OutBack}})
      .Rotate(picture, {{0, 0}, {0.15f, {0, 0, 10}}, {0.35f, {0, 0, -8}}, {0.6f, 0}})
      .Scale(rays, {{0, 0}, {0.4f, 1, Ease::OutBack}})
      .Scale(_bar->label, {{0, 1}, {0.2f, 1.35f}, {0.45f, 1}})
      .At(0, Sfx(AudioType::StarCollectionBarSuccess))
      .At(0.15f, [&sparks] { sparks.Play(); });
}

bool ElementProgressManager::Activate() {
  const std::optional<ElementStretch> stretch = ElementProgressHelper::CurrentStretch();
  GetNode().SetActive(stretch.has_value());
  if (!stretch) return false;
  Show(*stretch);
  // Must follow CurrentStretch: at the unlocking level, marking first would make the stretch
  // vanish and the bar would never show its last step.
  ElementProgressHelper::CheckElementsProgress();
  return true;
}

void ElementProgressManager::Show(const ElementStretch& stretch) {
  const auto [element, place, length] = stretch;
  _caption->SetText(element == Element::Helicopter || element == Element::Hint ? "New booster" : "New element");
  _openImage->SetSprite(ElementPicture(element));
  _closeImage->SetSprite(ElementPicture(element));

  const auto fraction = [length](int won) {
    // A stretch of length 0, where the opening level is also the unlock level, counts as full and
    // avoids a division by zero.
    return length > 0 ? Clamp01(static_cast<float>(won) / static_cast<float>(length)) : 1;
  };
  // Place 10 of 10 starts at 0.9 with "9/10", then fills to 1 and ends in the unlock. At place 0
  // there is no step to show, so the tween is skipped.
  const int before = std::max(place - 1, 0);
  SetFill(fraction(before));
  SetLoadingBarText(before, length);
  if (before == place) return;
  Tween(this)
      .Wait(kFillDelay)
      .Then(Sfx(AudioType::StarCollectionBarProgress))
      .Value(fraction(before), fraction(place), kFillDuration, [this](float fill) { SetFill(fill); })
      .Ease(Ease::InOutSine)
      .OnComplete([this, stretch] { SetLoadingBarText(stretch.place, stretch.length); });
}

void ElementProgressManager::SetFill(float fraction) {
  _openImage->SetFillAmount(fraction);
  _bar->SetValue(fraction);
}

void ElementProgressManager::SetLoadingBarText(int place, int length) {
  if (place != length) return _bar->label.SetText(fmt::format("{}/{}", place, length));
  _bar->label.SetText("UNLOCKED!");
  _bar->fill.SetTone(kit::Tone::Gold);
  GetNode().Get<ClipPlayer>().Play(kUnlockClip);
}

}  // namespace lark::features
