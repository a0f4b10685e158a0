#include "features/multiplier_platform/wheel_states.h"

#include <array>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "features/multiplier_platform/cell_visuals.h"
#include "features/multiplier_platform/saga_view.h"
#include "features/multiplier_platform/wheel_parts.h"

namespace lark::features {
namespace {

using namespace wheel_states;
using Controller = MultiplierPlatformAnimatorController;

// The cap sits on the hub, and the crown on the cap.
constexpr float kCapHeight = 0.25f;
constexpr float kCrownLift = 0.35f;

const Color kFlash = Rgb(0xfffbef), kFallRed = Rgb(0xf0483e), kCrownGold = Rgb(0xffc21f), kX2Purple = Rgb(0xa64dff),
            kX2Glow = Rgb(0xcf94ff);

MeshPtr CapMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.5f, kCapHeight, Gloss(kWhite), 14, {.bevel = 0.08f});
    return b.Build();
  }();
  return mesh;
}

MeshPtr CrownMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.4f, 0.14f, Gloss(kCrownGold), 12, {.bevel = 0.03f});
    for (int i = 0; i < 5; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 5;
      const Vec3 at{std::cos(a) * 0.3f, 0.12f, std::sin(a) * 0.3f};
      b.Cone(at, 0.11f, 0.28f, Gloss(kCrownGold), 6);
      b.Sphere(at + Vec3(0, 0.3f, 0), 0.05f, Gloss(Rgb(0xfff6e3)), 6);
    }
    return b.Build();
  }();
  return mesh;
}

MeshPtr X2RingMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    Outline circle;
    for (int i = 0; i < 32; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 32;
      circle.push_back({std::cos(a), std::sin(a)});
    }
    b.Stroke({0, 0, 0}, circle, 0.14f, Unlit(kWhite), true);
    // Beads, so that the turn shows.
    for (int i = 0; i < 6; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 6;
      b.Sphere({std::cos(a), 0.04f, std::sin(a)}, 0.12f, Gloss(kWhite), 6);
    }
    return b.Build();
  }();
  return mesh;
}

Channel TintOf(MeshRenderer& renderer) {
  return {renderer, Channel::Kind::Tint, [&renderer] { return ChannelValue(renderer.tint).parts; },
          [&renderer](Vec4 v) { renderer.tint = Color{v.r, v.g, v.b, v.a}; }};
}

const MultiplierPlatformTextColorContainer& Colors() { return MultiplierPlatformTextColors(); }
// The cap wears the deep tones of the strip's labels, which stand out on the gold hub.
Color BandColor(int band) { return Colors().uiTextStages.at(static_cast<std::size_t>(band)); }
Color GreyColor() { return Colors().uiTextNotActive; }

// ---- Pieces of clips ----

// The wheel swells and settles back.
void Pump(Clip& clip, const WheelStageParts& parts, float amount, float length) {
  clip.Scale(parts.wheel, {{0, 1},
                           {length * 0.3f, 1 + amount, Ease::OutQuad},
                           {length * 0.65f, 1 - amount * 0.3f},
                           {length, 1, Ease::OutQuad}});
}

// The cap lights up and takes its new colour.
void Light(Clip& clip, const WheelStageParts& parts, Color from, Color to, float length) {
  clip.Drive(TintOf(*parts.lamp), {{0, from}, {length * 0.25f, kFlash, Ease::OutQuad}, {length * 0.8f, to}});
}

// A rise: its sound at once, then the current figure lifts, and it ends with the figure in front. The first appearance
// has neither: the wheel plays its sound, and the figures are out of sight until it brings them in front.
Clip& Rise(Animator& animator, std::string_view name, const char* sound, float length) {
  Clip& clip = animator.Add(std::string(name));
  if (sound) clip.At(0, sound).At(0.05f, kScaleUpEvent);
  return clip.At(length, kTextLayerEvent).OnExit([&animator] {
    MultiplierPlatformAnimationProgressBehaviour().OnStateExit(animator);
  });
}

// A fall: the wheel shakes harder the higher the stage it fell from, and the cap goes red before it greys.
Clip& Fall(Animator& animator, const WheelStageParts& parts, std::string_view name, int band, float length) {
  const float yaw = 4.0f + 3.0f * static_cast<float>(band), roll = yaw * 0.5f;
  Clip& clip = animator.Add(std::string(name)).At(0, kFailSoundEvent).OnExit([&animator] {
    MultiplierPlatformAnimationProgressBehaviour().OnStateExit(animator);
  });
  Clip::Keys shake{{0, Vec3(0)}};
  for (int i = 1; i <= 5; ++i) {
    const float fade = 1 - static_cast<float>(i - 1) / 5, side = i % 2 == 1 ? 1.0f : -1.0f;
    shake.push_back({0.09f * static_cast<float>(i), Vec3(0, yaw, roll) * (side * fade)});
  }
  shake.push_back({0.55f, Vec3(0)});
  clip.Rotate(parts.wheel, std::move(shake)).Relative();
  clip.Drive(
      TintOf(*parts.lamp),
      {{0, BandColor(band)}, {0.12f, kFallRed, Ease::OutQuad}, {length * 0.6f, kFallRed}, {length, GreyColor()}});
  clip.Then(std::string(kIdleBeforeFirstBand));
  return clip;
}

// A resting look: the cap in its colour and the pin bobbing.
Clip& Idle(Animator& animator, const WheelStageParts& parts, std::string_view name, Color lamp, float bob,
           float period) {
  auto behaviour = std::make_shared<MultiplierPlatformAnimationIdleBehaviour>();
  Clip& clip = animator.Add(std::string(name))
                   .Drive(TintOf(*parts.lamp), {{0, lamp}, {period, lamp}})
                   .Move(parts.indicator, {{0, Vec3(0)}, {period * 0.5f, Vec3(0, bob, 0)}, {period, Vec3(0)}})
                   .Relative()
                   .Loop()
                   .OnEnter([behaviour, &animator] { behaviour->OnStateEnter(animator); });
  return clip;
}

struct Choice {
  int stage;
  std::string_view state;
};

}  // namespace

// ---- The parts ----

WheelStageParts BuildWheelStageParts(Node& wheel, int layer, float hubTop) {
  WheelStageParts parts{.wheel = &wheel};
  Node& cap = wheel.AddChild("Cap");
  cap.layer = layer;
  cap.SetLocalPosition({0, hubTop, 0});
  MeshRenderer& lamp = cap.Add<MeshRenderer>(CapMesh());
  lamp.castsShadow = false;
  lamp.tint = GreyColor();
  parts.lamp = &lamp;

  Node& crown = wheel.AddChild("Crown");
  crown.layer = layer;
  crown.SetLocalPosition({0, hubTop + kCapHeight, 0});
  crown.SetLocalScale(Vec3(1.3f));
  crown.Add<MeshRenderer>(CrownMesh()).castsShadow = false;
  crown.SetActive(false);
  parts.crown = &crown;

  Node& ring = wheel.AddChild("X2Ring");
  ring.layer = layer;
  ring.SetLocalPosition({0, hubTop + 0.01f, 0});
  MeshRenderer& x2 = ring.Add<MeshRenderer>(X2RingMesh());
  x2.castsShadow = false;
  x2.tint = kX2Purple;
  ring.SetActive(false);
  parts.x2Ring = &x2;
  return parts;
}

// ---- The states ----

void AddWheelStates(Animator& animator, const WheelStageParts& parts) {
  Node& crown = *parts.crown;
  const Vec3 crownAt = crown.LocalPosition();
  Node& ring = parts.x2Ring->GetNode();

  // Resting.
  std::vector<std::pair<Choice, Clip*>> resting{
      {{wheel_stage::kNone, kRest}, &animator.AddDefault(std::string(kRest))}};
  const auto rest = [&](int stage, std::string_view name, Color lamp, float bob, float period) -> Clip& {
    Clip& clip = Idle(animator, parts, name, lamp, bob, period);
    resting.emplace_back(Choice{stage, name}, &clip);
    return clip;
  };
  rest(wheel_stage::kIdleBeforeFirstBand, kIdleBeforeFirstBand, GreyColor(), 0.05f, 1.8f);
  rest(wheel_stage::kIdleBand0, kIdleBand0, BandColor(0), 0.07f, 1.5f);
  rest(wheel_stage::kIdleBand1, kIdleBand1, BandColor(1), 0.09f, 1.25f);
  // The crown turns by one of its five points a round, so that the loop does not jump.
  rest(wheel_stage::kIdleLast, kIdleLast, BandColor(2), 0.1f, 2.2f)
      .Show(crown, {{0, true}})
      .Rotate(crown, {{0, Vec3(0)}, {2.2f, Vec3(0, 72, 0), Ease::Linear}})
      .Relative();
  // Built with a fall still to play, the wheel waits for it in the colour of the stage it fell from. This is no rest
  // that ends anything: the fall does.
  Clip& waiting = animator.Add(std::string(kFallWaiting)).OnEnter([lamp = parts.lamp] {
    if (lamp) lamp->tint = BandColor(Controller::SelectFailStage());
  });
  resting.emplace_back(Choice{wheel_stage::kFail, kFallWaiting}, &waiting);

  // The first appearance: the wheel grows out of nothing while the cover draws round, and the current figure comes in
  // front before the others.
  Rise(animator, kAppear, nullptr, 1.0f)
      .Scale(parts.wheel, {{0, 0.01f}, {0.7f, 1, Ease::OutBack}})
      .Value([cover = parts.cover](float at) { cover->SetMaterialFillAmount(at); }, {{0, 0}, {0.9f, 1}})
      .Drive(TintOf(*parts.lamp), {{0, kFlash}, {0.9f, GreyColor()}})
      .At(0.75f, kTextLayerEvent)
      .Then(std::string(kIdleBeforeFirstBand));

  // Rises and intros. The crown rises out of the cap at the last stage's intro, overshoots and settles.
  struct RiseLook {
    std::string_view state;
    const char* sound;
    float length, pump;
    Color from, to;
    std::string_view next;
  };
  const std::array<RiseLook, 6> rises{
      RiseLook{kFirstBandIntro, kStage1SoundEvent, 0.8f, 0.08f, GreyColor(), BandColor(0), kIdleBand0},
      {kProgressBand0, kProgressSoundEvent, 0.55f, 0.04f, BandColor(0), BandColor(0), kIdleBand0},
      {kEnterBand1, kStage2SoundEvent, 0.85f, 0.1f, BandColor(0), BandColor(1), kIdleBand1},
      {kProgressBand1, kProgressSoundEvent, 0.55f, 0.05f, BandColor(1), BandColor(1), kIdleBand1},
      {kLastIntro, kStage3SoundEvent, 1.1f, 0.14f, BandColor(1), BandColor(2), kIdleLast},
      {kProgressLast, kPumpSoundEvent, 0.6f, 0.06f, BandColor(2), BandColor(2), kIdleLast}};
  for (const RiseLook& look : rises) {
    Clip& clip = Rise(animator, look.state, look.sound, look.length);
    Pump(clip, parts, look.pump, look.length * 0.75f);
    Light(clip, parts, look.from, look.to, look.length);
    clip.Then(std::string(look.next));
    if (look.state == kLastIntro) {
      clip.Show(crown, {{0, false}, {0.2f, true}})
          .Scale(crown, {{0.2f, 0.01f}, {0.6f, 1.6f, Ease::OutBack}, {0.9f, 1.3f}})
          .Move(crown, {{0.2f, crownAt - Vec3(0, kCrownLift * 0.6f, 0)},
                        {0.6f, crownAt + Vec3(0, kCrownLift, 0), Ease::OutQuad},
                        {0.9f, crownAt, Ease::InOutQuad}});
    } else if (look.state == kProgressLast) {
      clip.Show(crown, {{0, true}})
          .Scale(crown, {{0, 1.3f}, {0.2f, 1.55f, Ease::OutQuad}, {0.5f, 1.3f, Ease::OutBack}});
    }
  }

  // The fall: its state sets "FailStage", which picks the clip. From the last stage the crown sinks back into the cap.
  auto fail = std::make_shared<MultiplierPlatformAnimationFailStageBehaviour>();
  Clip& fall = animator.Add(std::string(kFail)).OnEnter([fail, &animator] { fail->OnStateEnter(animator); });
  const std::array<std::string_view, 3> falls{kFailBand0, kFailBand1, kFailLast};
  for (int band = 0; band < 3; ++band) {
    fall.When({{kFailStage, band}}, std::string(falls[band]));
    Clip& clip = Fall(animator, parts, falls[band], band, 0.5f + 0.1f * static_cast<float>(band));
    if (band < 2) continue;
    clip.Show(crown, {{0, true}, {0.45f, false}})
        .Scale(crown, {{0, 1.3f}, {0.12f, 1.5f, Ease::OutQuad}, {0.45f, 0.01f, Ease::InBack}});
  }

  // Which value of "Stage" leads where. From a resting state an idle value leads at once to its idle state, and any
  // other value only while "BreakIdle" is set. Asked to leave its rest for the rest it is in, the wheel takes that rest
  // again, so that whoever waits for the end hears of it. A request for nothing never reaches the states: the
  // controller ends it itself.
  const std::array<Choice, 8> plays{
      Choice{wheel_stage::kAppear, kAppear},         {wheel_stage::kFirstBandIntro, kFirstBandIntro},
      {wheel_stage::kProgressBand0, kProgressBand0}, {wheel_stage::kEnterBand1, kEnterBand1},
      {wheel_stage::kProgressBand1, kProgressBand1}, {wheel_stage::kLastIntro, kLastIntro},
      {wheel_stage::kProgressLast, kProgressLast},   {wheel_stage::kFail, kFail}};
  for (const auto& [from, clip] : resting) {
    for (const Choice& to : plays) clip->When({{kBreakIdle, 1}, {kStage, to.stage}}, std::string(to.state));
    for (const auto& [to, _] : resting) {
      // A fall waits only in the wheel just built: "Stage" keeps its value once the fall has played.
      const bool leads = to.state != kRest && (to.state != kFallWaiting || from.state == kRest);
      if (leads && to.state != from.state) clip->When({{kStage, to.stage}}, std::string(to.state));
    }
    if (from.state == kRest || from.state == kFallWaiting) continue;
    clip->When({{kBreakIdle, 1}, {kStage, from.stage}}, std::string(from.state));
  }

  // x2: the ring turns round the hub and the pin beats; the flourish throws the ring out once.
  animator.AddDefault(std::string(kX2Off))
      .Layer(kX2Layer)
      .When({{kX2Interaction}}, std::string(kX2Flourish))
      .When({{kX2Active, 1}}, std::string(kX2On));
  animator.Add(std::string(kX2On))
      .Layer(kX2Layer)
      .Show(ring, {{0, true}})
      .Rotate(ring, {{0, Vec3(0)}, {3, Vec3(0, 360, 0), Ease::Linear}})
      .Drive(TintOf(*parts.x2Ring), {{0, kX2Purple}, {1.5f, kX2Glow}, {3, kX2Purple}})
      .Scale(parts.indicator, {{0, 1}, {0.75f, 1.12f}, {1.5f, 1}, {3, 1}})
      .Loop()
      .When({{kX2Interaction}}, std::string(kX2Flourish))
      .When({{kX2Active, 0}}, std::string(kX2Off));
  animator.Add(std::string(kX2Flourish))
      .Layer(kX2Layer)
      .Show(ring, {{0, true}})
      .Scale(ring, {{0, 0.6f}, {0.25f, 1.3f, Ease::OutBack}, {0.6f, 1, Ease::OutQuad}})
      .Drive(TintOf(*parts.x2Ring), {{0, kFlash}, {0.6f, kX2Purple}})
      .Scale(parts.indicator, {{0, 1}, {0.2f, 1.3f, Ease::OutQuad}, {0.6f, 1, Ease::OutBack}})
      .ThenIf({{kX2Active, 1}}, std::string(kX2On))
      .Then(std::string(kX2Off));

  // The clip events.
  const Owner owner = animator;
  Controller* controller = animator.GetNode().Find<Controller>();
  if (controller) {
    const Ref<Controller> ref = controller;
    animator.On(kScaleUpEvent).Subscribe(owner, [ref] {
      if (ref) ref->ScaleUpAnimationToCurrentText();
    });
    animator.On(kTextLayerEvent).Subscribe(owner, [ref] {
      if (ref) ref->SetTextLayer();
    });
  }
  using Sounds = MultiplierPlatformSoundHandler;
  animator.On(kStage1SoundEvent).Subscribe(owner, [] { Sounds::Stage1Sound(); });
  animator.On(kStage2SoundEvent).Subscribe(owner, [] { Sounds::Stage2Sound(); });
  animator.On(kStage3SoundEvent).Subscribe(owner, [] { Sounds::Stage3Sound(); });
  animator.On(kPumpSoundEvent).Subscribe(owner, [] { Sounds::PumpSound(); });
  animator.On(kProgressSoundEvent).Subscribe(owner, [] { Sounds::ProgressSound(); });
  animator.On(kFailSoundEvent).Subscribe(owner, [] { Sounds::FailSound(); });
}

// ---- The state callbacks ----

MultiplierPlatformAnimatorController* KeptControllerLookup::Find(Animator& animator) {
  if (!std::exchange(_looked, true)) _controller = animator.GetNode().Find<Controller>();
  return _controller.Get();
}

void MultiplierPlatformAnimationIdleBehaviour::OnStateEnter(Animator& animator) {
  Controller* controller = Find(animator);
  if (!controller) return;
  controller->SetBreakIdle(false);
  controller->AnimationCompleted();
}

void MultiplierPlatformAnimationProgressBehaviour::OnStateExit(Animator& animator) {
  if (Controller* controller = animator.GetNode().Find<Controller>()) controller->AnimationCompleted();
}

void MultiplierPlatformAnimationFailStageBehaviour::OnStateEnter(Animator& animator) {
  if (Controller* controller = Find(animator)) controller->PlaySelectedFailAnimation();
}

}  // namespace lark::features
