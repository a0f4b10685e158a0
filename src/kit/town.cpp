#include "kit/town.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "kit/kit.h"

namespace lark::kit {
namespace {

constexpr float kWidestCanvas = 2016;
constexpr float kGrassHeight = kTownHorizon - 230;  // under the hills

struct Prop {
  const char* sprite;
  Vec2 at;  // from the middle of the bottom edge
  float width;
};

constexpr Prop kClouds[] = {{"town/cloud", {-380, 2020}, 330}, {"town/cloud", {90, 2260}, 190},
                            {"town/cloud", {400, 1880}, 270},  {"town/cloud", {880, 2200}, 340},
                            {"town/cloud", {-900, 2330}, 240}, {"town/balloon", {-190, 1830}, 150}};

// The road's perspective. A depth of 1 is the bottom edge of the screen, where lengths are canvas units.
constexpr float kVanishingHeight = 1443;
constexpr float kNearest = 0.7f, kFarthest = 6.7f;
constexpr float kDrivingSpeed = 0.3f;  // depth a second
constexpr int kDashes = 14;
constexpr Vec2 kDashSize{34, 0.19f};  // its length is a depth

struct RoadsideProp {
  const char* sprite;
  float x;
  float width;
};

// In the order in which they come by, each once on either side.
constexpr RoadsideProp kRoadside[] = {
    {"town/tree", 800, 300},  {"town/tree", 2600, 420},     {"town/house_red", 1250, 620},
    {"town/tree", 4200, 460}, {"town/tree", 860, 340},      {"town/house_blue", 2900, 700},
    {"town/tree", 1700, 380}, {"town/tree", 780, 280},      {"town/house_blue", 1300, 640},
    {"town/tree", 3500, 440}, {"town/house_red", 2300, 680}};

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

// Comes down from the horizon, growing, and starts over. Like a cloud, it goes by the time alone.
class PassingBy final : public UiComponent {
 public:
  // `phase` is its share of the way at time 0. A `length` lays it flat on the road.
  PassingBy(float x, float phase, float length = 0) : _x(x), _phase(phase), _length(length) {}

  float Depth() const {
    const double laps = Time::UnscaledNow() * kDrivingSpeed / (kFarthest - kNearest) + _phase;
    return Lerp(kFarthest, kNearest, static_cast<float>(laps - std::floor(laps)));
  }

 private:
  void OnEnable() override { Update(); }
  void Update() override {
    const float depth = Depth();
    if (depth > std::exchange(_lastDepth, depth)) GetNode().SetAsFirstSibling();
    GetRect().SetAnchoredPosition({_x / depth, kVanishingHeight * (1 - 1 / depth)});
    const float scale = Clamp01((kFarthest - depth) * 2) / depth;
    GetNode().SetLocalScale({scale, _length > 0 ? scale / (depth + _length) : scale, 1});
  }

  float _x, _phase, _length;
  float _lastDepth = kFarthest;
};

void AddPassingScenery(UiParent town) {
  RectTransform& dashes = AddRect(town, "Dashes");
  for (int i = 0; i < kDashes; ++i) {
    const Place place{.anchor = Anchor::Bottom, .size = {kDashSize.x, kDashSize.y * kVanishingHeight}};
    AddImage(dashes, {}, place, Rgb(0xc4cad9))
        .GetNode()
        .Add<PassingBy>(0, static_cast<float>(i) / kDashes, kDashSize.y);
  }

  RectTransform& roadside = AddRect(town, "Roadside");
  std::vector<PassingBy*> props;
  for (const float side : {-1.0f, 1.0f}) {
    float phase = side > 0 ? 0.41f : 0;  // so that the two sides do not mirror each other
    for (const RoadsideProp& prop : kRoadside) {
      props.push_back(&AddProp(roadside, {prop.sprite, {}, prop.width}).GetNode().Add<PassingBy>(side * prop.x, phase));
      phase += 1.0f / std::size(kRoadside);
    }
  }
  std::ranges::sort(props, {}, &PassingBy::Depth);
  for (PassingBy* prop : props) prop->GetNode().SetAsFirstSibling();
}

void AddSun(UiParent town) {
  RectTransform& sun =
      Sunburst(town, {.anchor = Anchor::Bottom, .at = {330, 1530}, .size = Vec2(330)}, Rgb(0xfffbe0, 0.7f));
  AddImage(sun, "shapes/circle", Stretch(40)).SetGradient(Rgb(0xfff7c4), Rgb(0xffe066));
}

void AddDrivingCar(UiParent town) {
  Image& car = AddProp(town, {"town/car", {0, 850}, 280});
  car.GetNode().name = "Car";
  Bob(car, 4, 0.7f);
  Sway(car, 1.2f, 3.1f);
  AddRect(car, "Exhaust", {.anchor = Anchor::Bottom, .at = {-70, 60}})
      .GetNode()
      .Add<ParticleSystem>(ParticleSettings{.sprite = "particles/puff",
                                            .colors = {kWhite.WithAlpha(0.6f)},
                                            .rate = 4,
                                            .loop = true,
                                            .lifetime = {0.6f, 0.9f},
                                            .direction = {-0.5f, -1, 0},
                                            .spread = 15,
                                            .axes = {1, 1, 0},
                                            .speed = {120, 170},
                                            .size = {36, 50},
                                            .endSize = 2.2f});
}

}  // namespace

RectTransform& TownBackdrop(UiParent parent, const TownOptions& options) {
  RectTransform& town = AddRect(parent, "Town");
  town.GetNode().Add<CanvasGroup>().blocksTouches = false;
  // The sky reaches down to the grass: beyond the hills, on a wide window, nothing else lies between them.
  AddImage(town, {}, Stretch({0, 0, 0, kGrassHeight})).SetGradient(Rgb(0x4fb4ff), Rgb(0xd4efff));
  AddSun(town);
  for (const Prop& cloud : kClouds) AddProp(town, cloud).GetNode().Add<Cloud>(cloud);
  // A window wider than the widest canvas sees the skyline and the hills again at its sides.
  for (const float side : {-1.0f, 0.0f, 1.0f}) {
    AddProp(town, {"town/skyline", {side * kWidestCanvas, kTownHorizon - 110}, kWidestCanvas});
    AddProp(town, {"town/hills", {side * kWidestCanvas, kTownHorizon - 236}, kWidestCanvas + 8});
  }
  AddImage(town, {}, {.anchor = Anchor::BottomEdge, .size = {0, kGrassHeight}}, kGrass);
  AddImage(town, "town/road", {.anchor = Anchor::Bottom, .at = {0, -4}});
  AddPassingScenery(town);
  if (options.car) AddDrivingCar(town);
  if (options.logo) AddImage(town, "logo", {.anchor = Anchor::Top, .at = {0, -330}});
  return town;
}

}  // namespace lark::kit
