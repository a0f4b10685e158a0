/*
 * Puts together decoration from images and particle emitters. Whatever rotates goes through
 * AddTurning(), which hangs a Turner on the image's own node, so a burst's outer rectangle stands
 * still and can hold a picture upright. The emitters go through AddEmitter(), which gives them the
 * same axes and clock. The parts of a burst or a sunburst are sized from the rectangle's height,
 * so its place scales the whole effect.
 */
#include "kit/effects.h"

#include "engine/core/time.h"
#include "kit/motions.h"
#include "kit/surfaces.h"

namespace lark::kit {
namespace {

constexpr Vec2 kBurstSize{500};

// Turns its node clockwise, in degrees a second.
class Turner final : public Component {
 public:
  explicit Turner(float degreesPerSecond) : _degreesPerSecond(degreesPerSecond) {}

 private:
  void Update() override {
    const Quat turn = FromEuler({0, 0, -_degreesPerSecond * Time::Delta()});
    // Each frame multiplies a small turn onto the last rotation, so rounding would add up;
    // normalizing keeps it a pure rotation. At 10 degrees a second a full turn takes 36 seconds.
    GetNode().SetLocalRotation(glm::normalize(GetNode().LocalRotation() * turn));
  }

  float _degreesPerSecond;
};

Image& AddTurning(UiParent parent, Sprite shape, const Place& place, Color color, float degreesPerSecond) {
  Image& image = AddImage(parent, shape, place, color).SetBlocksTouches(false);
  image.GetNode().Add<Turner>(degreesPerSecond);
  return image;
}

ParticleSystem& AddEmitter(UiParent parent, std::string name, const Place& place, ParticleSettings settings) {
  RectTransform& rect = AddRect(parent, std::move(name), place);
  // Keeps an emitter from taking a slot when its parent is a row or a column.
  rect.SetIgnoreLayout();
  settings.axes = {1, 1, 0};
  // Overrides the caller's setting, so the effect goes on while game time is slowed or stopped.
  settings.unscaledTime = true;
  return rect.GetNode().Add<ParticleSystem>(std::move(settings));
}

}  // namespace

Node& StopTurning(RectTransform& rays) {
  // Needs a Turner below the rectangle, which a burst and a sunburst both have. It is switched
  // off, not removed, and its node keeps the angle it had.
  Turner& turner = *rays.GetNode().FindInChildren<Turner>();
  turner.SetEnabled(false);
  return turner.GetNode();
}

RectTransform& Burst(UiParent parent, const Place& place) {
  RectTransform& rect = AddRect(parent, "Burst", Sized(place, kBurstSize));
  AddTurning(rect, "shapes/burst", {.size = Vec2(rect.Height())}, Rgb(0xffe9b0), 10);
  return rect;
}

Image& Hero(UiParent parent, Sprite picture, const Place& place, bool moves) {
  RectTransform& burst = Burst(parent, place);
  // Hangs on the still rectangle, not on the turning rays. A default burst of 500 gives a picture
  // of 340.
  Image& image = AddImage(burst, picture, {.size = Vec2(burst.Height() * 0.68f)}).SetBlocksTouches(false);
  if (!moves) {
    StopTurning(burst);
    return image;
  }
  Bob(image, 8);
  return image;
}

RectTransform& Sunburst(UiParent parent, const Place& place, Color color) {
  RectTransform& rect = AddRect(parent, "Sunburst", Sized(place, kBurstSize));
  // The factors multiply the colour's own alpha: a colour at 0.5 gives rays at 0.2 and a glow at
  // 0.375.
  AddTurning(rect, "shapes/rays", {.size = Vec2(rect.Height() * 2.2f)}, color.WithAlpha(0.4f * color.a), 16)
      .SetAdditive(true);
  Glow(rect, {.size = Vec2(rect.Height() * 1.6f)}, color.WithAlpha(0.75f * color.a)).SetAdditive(true);
  return rect;
}

Image& Glow(UiParent parent, const Place& place, Color color) {
  return AddImage(parent, "shapes/glow", place, color).SetBlocksTouches(false);
}

ParticleSystem& Confetti(UiParent parent) {
  ParticleSettings settings{.sprite = "particles/confetti",
                            .burst = 50,
                            .rate = 45,
                            .duration = 1.6f,
                            .lifetime = {2.2f, 3.4f},
                            .area = {2000, 160, 0},
                            .direction = -kUp,
                            .spread = 40,
                            .speed = {200, 1500},
                            .gravity = {0, -700, 0},
                            .drag = 1.5f,
                            .size = {36, 52},
                            .aspect = 0.55f,
                            .spin = {-220, 220},
                            .flutter = 1.6f};
  for (const Tone tone : {Tone::Green, Tone::Blue, Tone::Gold, Tone::Red, Tone::Purple, Tone::Teal, Tone::Orange}) {
    settings.colors.push_back(PaletteOf(tone).light);
  }
  return AddEmitter(parent, "Confetti", {.anchor = Anchor::Top, .at = {0, 80}}, std::move(settings));
}

ParticleSystem& Sparkles(UiParent parent, Vec2 area) {
  return AddEmitter(parent, "Sparkles", {},
                    {.sprite = "particles/sparkle",
                     .colors = {kWhite, PaletteOf(Tone::Gold).light},
                     .rate = 6,
                     .loop = true,
                     .area = Vec3(area, 0),
                     .size = {40, 84},
                     .growIn = 0.4f,
                     .endSize = 0.2f,
                     .rotation = 0,
                     .spin = {-40, 40}});
}

Image& Spinner(UiParent parent, const Place& place, Color color) {
  Place centred = Sized(place, Vec2(160));
  // A pivot on an edge would make the spinner swing round that edge instead of turning on the
  // spot.
  centred.pivot = kCenterPivot;
  return AddTurning(parent, "shapes/spinner", centred, color, 360);
}

Image& PointingHand(UiParent parent, const Place& place) {
  Image& hand = AddImage(parent, "icons/hand", place).SetBlocksTouches(false);
  Bob(hand, 18, 0.9f);
  return hand;
}

}  // namespace lark::kit
