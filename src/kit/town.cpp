#include "kit/town.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app_run.h"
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

// The town drives as it comes into sight, and then stands: a screen at rest costs a software renderer nothing only
// when nothing on it moves. Clouds drift on at rest, by whole pixels a few times a second, and only while no pop-up
// lies over the town.
constexpr float kArrivalSeconds = 2.5f;  // at full speed
constexpr float kStoppingSeconds = 1.2f;
constexpr float kDriftTick = 0.25f;
constexpr float kRaysTurn = 16;  // degrees a second at full speed

// Every backdrop of the run reads the one state, so that two shown one after the other match.
struct TownState {
  int stills = 0;  // pop-ups over the town
  double now = 0;
  double driveUntil = -1;
  float speed = 0;    // of the full driving speed
  double driven = 0;  // seconds at full speed
  double drifted = 0;
  // Parts that show nothing new until the town drives again, or its clouds drift again.
  std::vector<Ref<Component>> resting;

  void Advance() {
    const double to = Time::UnscaledNow();
    const double elapsed = to - std::exchange(now, to);
    const auto seconds = static_cast<float>(elapsed);
    if (seconds <= 0) return;
    const float target = to < driveUntil && stills == 0 ? 1.0f : 0.0f;
    const float before = std::exchange(speed, MoveTowards(speed, target, seconds / kStoppingSeconds));
    driven += (before + speed) / 2 * seconds;
    // The same sum whether it is read every frame or once after many.
    if (stills == 0) drifted += elapsed;
  }

  bool IsDriving() const { return speed > 0 || (now < driveUntil && stills == 0); }

  // A backdrop came into sight, or a pop-up came or went.
  void Stir() {
    for (const Ref<Component>& part : std::exchange(resting, {})) {
      if (part) part->Wake();
    }
  }
};

TownState& State() {
  TownState& state = RunState<TownState>();
  state.Advance();
  return state;
}

// Whether the town stands, so that what follows from how far it has driven changes nothing for `part` until it is
// woken.
bool StandsFor(Component& part) {
  TownState& state = State();
  if (state.IsDriving()) return false;
  state.resting.emplace_back(part);
  return true;
}

// Its place follows from the drift alone, on whole pixels.
class Cloud final : public UiComponent {
 public:
  explicit Cloud(const Prop& prop) : _start(prop.at), _speed(prop.width / 22) {}

 private:
  void OnEnable() override { Update(); }
  void Update() override {
    constexpr double kSpan = kWidestCanvas + 400;
    TownState& state = State();
    const double ticks = std::floor(state.drifted / kDriftTick);
    if (state.stills > 0) {
      Rest();
      state.resting.emplace_back(*this);
    } else {
      // A hair early, so that it never wakes a frame after the tick.
      constexpr double kEarly = 1e-9;
      RestUntilUnscaled(state.now + (ticks + 1) * kDriftTick - state.drifted - kEarly);
    }
    // In doubles, since a long session drifts further than a float can place to the pixel.
    const double travelled = ticks * kDriftTick * _speed;
    const double lap = _start.x + travelled + kSpan / 2;
    const auto x = static_cast<float>(lap - std::floor(lap / kSpan) * kSpan - kSpan / 2);
    const float pixel = 1 / Canvas::PixelsPerUnit();
    GetRect().SetAnchoredPosition({std::round(x / pixel) * pixel, _start.y});
  }

  Vec2 _start;
  float _speed;
};

// Comes down from the horizon, growing, and starts over, as far as the town has driven.
class PassingBy final : public UiComponent {
 public:
  // `phase` is its share of the way at the start. A `length` lays it flat on the road.
  PassingBy(float x, float phase, float length = 0) : _x(x), _phase(phase), _length(length) {}

  float Depth() const {
    const double laps = State().driven * kDrivingSpeed / (kFarthest - kNearest) + _phase;
    return Lerp(kFarthest, kNearest, static_cast<float>(laps - std::floor(laps)));
  }

 private:
  void OnEnable() override { Update(); }
  void Update() override {
    if (StandsFor(*this)) Rest();
    const float depth = Depth();
    if (depth > std::exchange(_lastDepth, depth)) GetNode().SetAsFirstSibling();
    GetRect().SetAnchoredPosition({_x / depth, kVanishingHeight * (1 - 1 / depth)});
    const float scale = Clamp01((kFarthest - depth) * 2) / depth;
    GetNode().SetLocalScale({scale, _length > 0 ? scale / (depth + _length) : scale, 1});
  }

  float _x, _phase, _length;
  float _lastDepth = kFarthest;
};

// On the town's root: each backdrop that comes into sight sets the town driving.
class Arrival final : public UiComponent {
  void OnEnable() override {
    TownState& state = State();
    state.driveUntil = state.now + kArrivalSeconds;
    state.Stir();
  }
};

// The sun's rays turn as the town drives.
class Rays final : public Component {
  void OnEnable() override { Update(); }
  void Update() override {
    if (StandsFor(*this)) Rest();
    GetNode().SetLocalEuler({0, 0, static_cast<float>(-kRaysTurn * State().driven)});
  }
};

// The car bobs, sways and puffs as it drives, and settles as it stops.
class Driving final : public Component {
 public:
  explicit Driving(ParticleSystem& exhaust) : _exhaust(exhaust), _rate(exhaust.settings.rate) {}

 private:
  static constexpr float kBob = 4, kBobPeriod = 0.7f;
  static constexpr float kSway = 1.2f, kSwayPeriod = 3.1f;

  void Update() override {
    if (StandsFor(*this)) Rest();
    const TownState& state = State();
    const auto driven = static_cast<float>(state.driven);
    const float bob = kBob * state.speed * std::sin(2 * kPi * Repeat(driven / kBobPeriod, 1));
    Node& node = GetNode();
    node.SetLocalPosition(node.LocalPosition() + kUp * (bob - std::exchange(_bob, bob)));
    node.SetLocalEuler({0, 0, kSway * state.speed * std::sin(2 * kPi * Repeat(driven / kSwayPeriod, 1))});
    _exhaust->settings.rate = _rate * state.speed;
  }

  Ref<ParticleSystem> _exhaust;
  float _rate;
  float _bob = 0;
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
  StopTurning(sun).Add<Rays>();
  AddImage(sun, "shapes/circle", Stretch(40)).SetGradient(Rgb(0xfff7c4), Rgb(0xffe066));
}

void AddDrivingCar(UiParent town) {
  Image& car = AddProp(town, {"town/car", {0, 850}, 280});
  car.GetNode().name = "Car";
  auto& exhaust = AddRect(car, "Exhaust", {.anchor = Anchor::Bottom, .at = {-70, 60}})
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
  car.GetNode().Add<Driving>(exhaust);
}

}  // namespace

void TownStill::OnEnable() {
  ++State().stills;
  State().Stir();
}
void TownStill::OnDisable() {
  --State().stills;
  State().Stir();
}

RectTransform& TownBackdrop(UiParent parent, const TownOptions& options) {
  RectTransform& town = AddRect(parent, "Town");
  town.GetNode().Add<CanvasGroup>().blocksTouches = false;
  town.GetNode().Add<Arrival>();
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
