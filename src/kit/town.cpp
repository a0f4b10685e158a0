#include "kit/town.h"

#include "engine/core/time.h"
#include "engine/scene/button_scope.h"
#include "framework/scenes/scene_transition.h"
#include "framework/startup/loading_scene_controller.h"
#include "kit/kit.h"

namespace lark::kit {
namespace {

constexpr float kWidestCanvas = 2016;
constexpr int kLoadingOrder = 10;  // over the splash, under screens

struct Prop {
  const char* sprite;
  Vec2 at;  // from the middle of the bottom edge
  float width;
};

constexpr Prop kClouds[] = {{"town/cloud", {-380, 2020}, 330},
                            {"town/cloud", {90, 2260}, 190},
                            {"town/cloud", {400, 1880}, 270},
                            {"town/cloud", {880, 2200}, 340},
                            {"town/cloud", {-900, 2330}, 240}};

// From far to near.
constexpr Prop kRoadside[] = {
    {"town/house_blue", {-470, 1160}, 150}, {"town/tree", {-820, 1120}, 90},      {"town/tree", {560, 1130}, 80},
    {"town/tree", {270, 1060}, 104},        {"town/tree", {-280, 1010}, 116},     {"town/house_red", {480, 930}, 220},
    {"town/tree", {850, 900}, 140},         {"town/house_red", {-800, 760}, 270}, {"town/tree", {-460, 700}, 176},
    {"town/tree", {490, 560}, 196},         {"town/house_blue", {830, 400}, 330}, {"town/tree", {-780, 260}, 250}};

Image& AddProp(UiParent parent, const Prop& prop) {
  return AddImage(parent, prop.sprite, {.anchor = Anchor::Bottom, .at = prop.at, .size = {prop.width, 0}});
}

// Its place follows from the time alone, so that two backdrops shown one after the other match.
class Cloud final : public UiComponent {
 public:
  explicit Cloud(const Prop& prop) : _start(prop.at), _speed(prop.width / 22) {}

 private:
  void OnEnable() override { Update(); }
  void Update() override {
    constexpr float kSpan = kWidestCanvas + 400;
    const float travelled = static_cast<float>(Time::UnscaledNow()) * _speed;
    GetRect().SetAnchoredPosition({Repeat(_start.x + travelled + kSpan / 2, kSpan) - kSpan / 2, _start.y});
  }

  Vec2 _start;
  float _speed;
};

// A lawn with a road that rolls up over the screen, and rolls on off its top.
class RoadTransition final : public SceneTransition {
 public:
  RoadTransition(RectTransform& cover, RectTransform& car) : _cover(cover), _car(car) {}

 private:
  static constexpr float kSeconds = 0.38f;
  static constexpr Vec2 kAway{0, Canvas::kHeight + 400};
  static constexpr Vec2 kCarRun{0, 700};

  void PlayAppear() override {
    _cover.GetNode().SetActive(true);
    Restart().Slide(_cover, {0, 0}, kSeconds).From(-kAway).Ease(Ease::OutCubic);
    _motion.Slide(_car, {0, 0}, kSeconds).From(-kCarRun).OnComplete([this] { OnAppearExit(); });
  }

  void PlayDisappear() override {
    Restart().Slide(_cover, kAway, kSeconds).Ease(Ease::InCubic).Slide(_car, kCarRun, kSeconds).Ease(Ease::InQuad);
    _motion.OnComplete([this] { _cover.GetNode().SetActive(false); });
  }

  const Tween& Restart() {
    _motion.Kill();
    return _motion = Tween(this).Unscaled().Lasting();
  }

  RectTransform& _cover;
  RectTransform& _car;
  Tween _motion;
};

void AddLawnWithRoad(RectTransform& cover) {
  constexpr float kKerbWidth = 48;
  AddImage(cover, {}, Stretch({0, -kKerbWidth}), kKerb);
  AddImage(cover, {}, Stretch(), kGrass);
  AddImage(cover, {}, {.anchor = Anchor::FillHeight, .size = {460 + 2 * kKerbWidth, 0}}, kKerb);
  AddImage(cover, {}, {.anchor = Anchor::FillHeight, .size = {460, 2 * kKerbWidth}}, kAsphalt);
  for (int i = -4; i <= 4; ++i) {
    const auto step = static_cast<float>(i);
    const float side = i % 2 == 0 ? 1 : -1;
    Rounded(cover, {.at = {0, step * 300}, .size = {20, 150}}, kWhite.WithAlpha(0.55f));
    AddImage(cover, "town/tree", {.at = {side * 440, step * 280}, .size = {180, 0}});
    AddImage(cover, side > 0 ? "town/house_red" : "town/house_blue", {.at = {side * -790, step * 280}});
  }
}

}  // namespace

RectTransform& TownBackdrop(UiParent parent, const TownOptions& options) {
  RectTransform& town = AddRect(parent, "Town");
  town.GetNode().Add<CanvasGroup>().blocksTouches = false;
  AddImage(town, {}, Stretch({0, 0, 0, kTownHorizon - 100})).SetGradient(Rgb(0x4fb4ff), Rgb(0xd4efff));
  for (const Prop& cloud : kClouds) AddProp(town, cloud).GetNode().Add<Cloud>(cloud);
  AddProp(town, {"town/skyline", {0, kTownHorizon - 110}, kWidestCanvas});
  AddProp(town, {"town/hills", {0, kTownHorizon - 236}, kWidestCanvas + 8});
  AddImage(town, {}, {.anchor = Anchor::BottomEdge, .size = {0, kTownHorizon - 230}}, kGrass);
  AddImage(town, "town/road", {.anchor = Anchor::Bottom, .at = {0, -4}});
  for (const Prop& prop : kRoadside) AddProp(town, prop);
  if (options.car) Bob(AddProp(town, {"town/car", {0, 640}, 340}), 4, 0.7f);
  if (options.logo) AddImage(town, "logo", {.anchor = Anchor::Top, .at = {0, -330}});
  return town;
}

void BuildLoadingScreen(Node& root) {
  Canvas& canvas = AddCanvas(root, "LoadingCanvas", SortingLayer::Default, kLoadingOrder);
  RectTransform& backdrop = TownBackdrop(canvas, {.logo = true});

  // The maker's mark shares the backdrop: a quick start may end this screen within a few frames, and must not flash.
  auto& makerLayer = AddRect(canvas, "Maker").GetNode().Add<CanvasGroup>();
  makerLayer.blocksTouches = false;
  Image& maker = AddImage(makerLayer, "maker", {.anchor = Anchor::Bottom, .at = {0, 1680}, .pivot = kCenterPivot});

  BarView& bar = ProgressBar(canvas, Tone::Gold, {.anchor = Anchor::Bottom, .at = {0, 280}, .size = {820, 96}});
  bar.fill.GetNode().SetActive(true);
  bar.label.SetText("Loading...");
  Text& userId = AddText(canvas, "", {.size = 36, .color = kWhite.WithAlpha(0.7f), .markup = false},
                         {.anchor = Anchor::Bottom, .at = {0, 208}, .size = {700, 50}});
  ButtonView& support = IconButton(canvas, "Support", "glyphs/mail", Tone::Blue, {},
                                   {.anchor = Anchor::TopRight, .at = {-kMargin, -2 * kMargin}});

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
  Image& car = AddImage(cover, "town/car_top");
  cover.GetNode().SetActive(false);
  root.Add<RoadTransition>(cover, car.GetRect());
}

}  // namespace lark::kit
