/*
 * Flies a crate in two legs, each 0.75 seconds long, and hands it over between two screens. On the
 * first leg this screen's own picture goes to the middle; there it is hidden, and the picture of
 * the level-won screen's crate flies on to its resting place. Prepare starts the first leg and
 * CenterAnimationCompleted the second, and both ways out end in DefaultAnimationCompleted, which
 * reports completion.
 */
#include "features/level_won/cargo_gift_box_screen.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "features/level_won/cargo_gift_box.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr int kFlightOrder = 20;  // over the level-won screen, which opens after this one
constexpr Vec2 kCrateSize{300};

}  // namespace

void CargoGiftBoxScreen::Build(Node& root) {
  _canvasGroup = &root.Add<CanvasGroup>();
  Canvas& flight = AddCanvas(root, "CargoFlight", SortingLayer::Collect, kFlightOrder);
  _backgroundImage = &AddImage(flight, {}, Stretch(), kit::kDim.WithAlpha(0.45f));
  _cargoGiftBoxImage = &AddImage(flight, "level_won/crate", {.size = kCrateSize});
  _cargoGiftBoxImage->SetBlocksTouches(false);
}

// Notes the dim colour before the first flight fades it out, so that Prepare can bring it back.
void CargoGiftBoxScreen::PrepareOnce() { _defaultColorBackground = _backgroundImage->GetColor(); }

void CargoGiftBoxScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& cargo = parameters.As<CargoGiftBoxScreenParameters>();
  // Undoes what DefaultAnimationCompleted left behind when the screen is shown again.
  _canvasGroup->SetAlpha(1);
  _canvasGroup->interactable = _canvasGroup->blocksTouches = true;
  _backgroundImage->SetColor(_defaultColorBackground);
  _onComplete = cargo.onCompleted;

  // The level-won screen opens now, beneath the flight.
  Call(_onComplete);
  Node& crate = _cargoGiftBoxImage->GetNode();
  crate.SetActive(true);
  crate.SetLocalScale(1);
  // Without a known place on the board the crate starts a quarter of the canvas height below the
  // middle.
  crate.SetPosition(Vec3(cargo.from.value_or(Vec2(0, -Canvas::kHeight / 4)), 0));
  // An earlier flight must not go on moving the crate beside the new one.
  _flight.Kill();
  _flight = Tween(this)
                .Move(crate, Vec3(0), kCargoGiftFlyAnimationDuration)
                .Ease(Ease::OutCubic)
                .Scale(crate, kCargoGiftFlyScaleValue, kCargoGiftFlyAnimationDuration)
                .OnComplete([this] { CenterAnimationCompleted(); });
}

void CargoGiftBoxScreen::CenterAnimationCompleted() {
  Tween(this).Fade(*_backgroundImage, 0, kCargoGiftFlyAnimationDuration);
  _cargoGiftBoxImage->GetNode().SetActive(false);
  // Looked up only now, because the level-won screen with its crate is opened by the callback in
  // Prepare.
  LeagueLeaderboardCargoGiftBox* box = Scene::FindActive<LeagueLeaderboardCargoGiftBox>();
  // With no crate to hand over to, the show ends here, so completion is still reported.
  if (!box) return DefaultAnimationCompleted();
  Node& image = box->GetImageRectTransform().GetNode();
  // Must be read before the picture is moved to its first position, or the second leg would end
  // where it starts.
  const Vec3 rest = image.Position();
  // The second leg begins at the scale on which the first one ended, 1.5, and shrinks to 1 on the
  // way.
  image.SetLocalScale(kCargoGiftFlyScaleValue);
  image.SetPosition(box->FirstPosition().GetNode().Position());
  box->SetCargoGiftBoxEnabled(true);
  _flight = Tween(this)
                .Move(image, rest, kCargoGiftFlyAnimationDuration)
                .Ease(Ease::InOutCubic)
                .Scale(image, 1, kCargoGiftFlyAnimationDuration)
                .OnComplete(Bind([this, box = Ref(*box)] {
                  // The crate belongs to another screen and may be gone by the time it lands;
                  // completion is reported all the same.
                  if (box) box->PlayOpenedAnim();
                  DefaultAnimationCompleted();
                }));
}

void CargoGiftBoxScreen::DefaultAnimationCompleted() {
  _canvasGroup->SetAlpha(0);
  _canvasGroup->interactable = _canvasGroup->blocksTouches = false;
  TriggerOnComplete();
}

}  // namespace lark::features
