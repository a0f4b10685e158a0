/*
 * Builds two node trees, the loading screen and the cover that hides a change of scene, and puts
 * the component that drives each on its root. The builders only lay out widgets and pass them on:
 * LoadingSceneController gets pointers and RoadTransition references, all to things under the same
 * root. RoadTransition then moves the cover up in two halves, from below the screen to the middle
 * and from there off the top, with one tween for both. The cover starts inactive and is active
 * only from PlayAppear to the end of PlayDisappear.
 */
#include "framework/scenes/town_templates.h"

#include "engine/scene/button_scope.h"
#include "framework/scenes/scene_transition.h"
#include "framework/startup/loading_scene_controller.h"
#include "kit/kit.h"

namespace lark::inline framework {
namespace {

constexpr int kLoadingOrder = 10;  // over the splash, under screens

// A lawn with a road that rolls up over the screen, and rolls on off its top.
class RoadTransition final : public SceneTransition {
 public:
  RoadTransition(RectTransform& cover, RectTransform& car) : _cover(cover), _car(car) {}

 private:
  static constexpr float kSeconds = 0.38f;
  // One canvas height plus 400 to spare, so the cover and the kerb that sticks out of it clear the
  // screen. Negated, it is the start below the screen.
  static constexpr Vec2 kAway{0, Canvas::kHeight + 400};
  // The car is a child of the cover, so this run adds to the cover's own: it starts 700 below its
  // place on the road and catches up.
  static constexpr Vec2 kCarRun{0, 700};

  void PlayAppear() override {
    _cover.GetNode().SetActive(true);
    Restart().Slide(_cover, {0, 0}, kSeconds).From(-kAway).Ease(Ease::OutCubic);
    _motion.Slide(_car, {0, 0}, kSeconds).From(-kCarRun).OnComplete([this] { OnAppearExit(); });
  }

  void PlayDisappear() override {
    Restart().Slide(_cover, kAway, kSeconds).Ease(Ease::InCubic).Slide(_car, kCarRun, kSeconds).Ease(Ease::InQuad);
    // Off again once it is out of sight; the next PlayAppear turns it back on.
    _motion.OnComplete([this] { _cover.GetNode().SetActive(false); });
  }

  const Tween& Restart() {
    // The old motion must end first, or two tweens would move the same rects.
    _motion.Kill();
    // Lasting, because EventManager kills the other tweens when a scene unloads, which is just
    // when the cover is in use.
    return _motion = Tween(this).Unscaled().Lasting();
  }

  RectTransform& _cover;
  RectTransform& _car;
  Tween _motion;
};

void AddLawnWithRoad(RectTransform& cover) {
  constexpr float kKerbWidth = 48;
  AddImage(cover, {}, Stretch({0, -kKerbWidth}), kit::kKerb);
  AddImage(cover, {}, Stretch(), kit::kGrass);
  AddImage(cover, {}, {.anchor = Anchor::FillHeight, .size = {460 + 2 * kKerbWidth, 0}}, kit::kKerb);
  // The kerb below is 2 * 48 wider, which leaves a 48 strip on each side. The extra height of 96
  // carries the asphalt across the kerb at the top and bottom edges.
  AddImage(cover, {}, {.anchor = Anchor::FillHeight, .size = {460, 2 * kKerbWidth}}, kit::kAsphalt);
  for (int i = -4; i <= 4; ++i) {
    const auto step = static_cast<float>(i);
    // Even rows have the tree on the right at 440 and the house on the left at -790; odd rows are
    // mirrored.
    const float side = i % 2 == 0 ? 1 : -1;
    // Marks 150 long every 300 leave gaps as long as themselves, from -1200 to 1200.
    kit::Rounded(cover, {.at = {0, step * 300}, .size = {20, 150}}, kWhite.WithAlpha(0.55f));
    AddImage(cover, "town/tree", {.at = {side * 440, step * 280}, .size = {180, 0}});
    AddImage(cover, side > 0 ? "town/house_red" : "town/house_blue", {.at = {side * -790, step * 280}});
  }
}

}  // namespace

void BuildLoadingScreen(Node& root) {
  Canvas& canvas = AddCanvas(root, "LoadingCanvas", SortingLayer::Default, kLoadingOrder);
  RectTransform& backdrop = kit::TownBackdrop(canvas, {.logo = true});

  // The maker's mark shares the backdrop: a quick start may end this screen within a few frames, and must not flash.
  auto& makerLayer = AddRect(canvas, "Maker").GetNode().Add<CanvasGroup>();
  makerLayer.blocksTouches = false;
  Image& maker = AddImage(makerLayer, "maker", {.anchor = Anchor::Bottom, .at = {0, 1680}, .pivot = kCenterPivot});

  kit::BarView& bar =
      kit::ProgressBar(canvas, kit::Tone::Gold, {.anchor = Anchor::Bottom, .at = {0, 280}, .size = {820, 96}});
  bar.fill.GetNode().SetActive(true);
  bar.label.SetText("Loading...");
  // Empty until the controller fills it. Without markup, an id is drawn character for character.
  Text& userId = AddText(canvas, "", {.size = 36, .outline = 0.16f, .outlineColor = kit::kInk, .markup = false},
                         {.anchor = Anchor::Bottom, .at = {0, 208}, .size = {700, 50}});
  kit::ButtonView& support = kit::IconButton(canvas, "Support", "glyphs/mail", kit::Tone::Blue, {},
                                             {.anchor = Anchor::TopRight, .at = {-kit::kMargin, -2 * kit::kMargin}});

  root.Add<ButtonScope>("Loading");
  root.Add<LoadingSceneController>(LoadingSceneController::Parts{.progressSlider = &bar.slider,
                                                                 .splashCanvasGroup = &makerLayer,
                                                                 .splashScreen = &backdrop.GetNode(),
                                                                 .splashLogo = &maker,
                                                                 .userIdText = &userId,
                                                                 .supportButton = &support});
}

void BuildSceneTransition(Node& root) {
  constexpr int kOrder = 50;  // under the overlay warning
  RectTransform& cover = AddRect(AddCanvas(root, "TransitionCanvas", SortingLayer::Overlay, kOrder), "Cover");
  AddLawnWithRoad(cover);
  // Added after the lawn, so it is drawn on top of the road.
  Image& car = AddImage(cover, "town/car_top");
  cover.GetNode().SetActive(false);
  root.Add<RoadTransition>(cover, car.GetRect());
}

}  // namespace lark::inline framework
