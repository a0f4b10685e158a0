/*
 * Shows one press of a pair and turns a tap on the raised one into a swap. The grid holds the
 * state, so PretendClicked flips it there first and then lets both presses read it back through
 * ShowState, which sets colliders and clips. A paid tap goes through the checks in OnPointerClick
 * and ends in the same PretendClicked. Initialize prepares a pooled object for its cell and must
 * run before anything that reads the board.
 */
#include "gameplay/elements/press.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "framework/audio/haptic_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/emblems.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

using namespace palette;

// The node sits this far above the ground and the boxes are twice as tall, so they reach from 0 to
// 2.4. Build moves the visuals back down by the same amount.
constexpr float kYOffset = 1.2f;
constexpr Box kBorder{Vec3(0), {2, 2 * kYOffset, 2}};
constexpr Box kTapBox{Vec3(0), {4.3f, 2 * kYOffset, 4.3f}};

constexpr float kHeight = 2.6f;
// 0.14 - 2.6 = -2.46, which leaves the top of a sunk bollard 0.14 above the ground, just over the
// plate at 0.07, so its emblem can still be read.
constexpr Vec3 kSunk{0, 0.14f - kHeight, 0};
constexpr Color kLoweredColor = Rgb(0x3d4666);

const Model kPlate([](MeshBuilder& b) { b.Flat({0, 0.07f, 0}, RoundedRectOutline(Vec2(3.6f), 0.75f), kTyre); });
// These two are white, to be tinted.
const Model kRim([](MeshBuilder& b) { b.Flat({0, 0.05f, 0}, RoundedRectOutline(Vec2(4.2f), 1), kWhite); });
const Model kBollard([](MeshBuilder& b) {
  b.Box(Vec3(0), {3.5f, kHeight, 3.5f}, kWhite.Shaded(0.8f),
        {.round = 0.8f, .bevel = 0.3f, .taper = Vec2(0.92f), .top = Gloss(kWhite)});
  b.Shadow({0, kHeight - 0.6f, 0}, Vec2(3.6f));
});

}  // namespace

void Press::Build(Node& root) {
  Press& press = root.Add<Press>();
  root.Add<Collider>(kBorder);
  Node& tapBox = root.AddChild("TapBox");
  tapBox.layer = kElementTapLayer;
  tapBox.Add<Collider>(kTapBox, Collider::Trigger);

  Node& ground = AddMesh(root, "Plate", kPlate.Get(), -kUp * kYOffset).GetNode();
  press._rim = &AddMesh(ground, "Rim", kRim.Get());
  press._bollard = &AddMesh(ground, "Bollard", kBollard.Get());
  Node& bollard = press._bollard->GetNode();
  // A child of the bollard, so it rises and sinks with it. Its mesh depends on the group and comes
  // in Initialize.
  press._emblem = &AddMesh(bollard, "Emblem", nullptr, kUp * (kHeight + 0.03f));

  ParticleSettings dust = PuffBurst(kWhite, 1.5f);
  dust.playOnEnable = false;
  const Action puff = [&particles = AddParticles(ground, "Dust", dust)] { particles.Play(); };
  // A raised press wears its colour, and a lowered one only shows it in its emblem and rim.
  const auto light = [&press](float lit) {
    press._bollard->tint = Lerp(kLoweredColor, press._color, lit);
    press._bollard->castsShadow = lit > 0.5f;
    press._emblem->tint = Lerp(press._color, kWhite, lit);
  };
  auto& clips = root.Add<ClipPlayer>();
  clips.Add("Rise")
      .Move(bollard, {{0, kSunk}, {0.3f, 0, Ease::OutBack}})
      .Value(light, {{0, 0}, {0.15f, 1}})
      .At(0.05f, puff);
  clips.Add("Sink")
      .Move(bollard, {{0, 0}, {0.2f, kSunk, Ease::InBack}})
      .Value(light, {{0.1f, 1}, {0.2f, 0}})
      .At(0.18f, puff);
  // The two poses without movement or dust, for a board that has just been set up.
  clips.Add("Raised").Move(bollard, {{0, 0}}).Value(light, {{0, 1}});
  clips.Add("Lowered").Move(bollard, {{0, kSunk}}).Value(light, {{0, 0}});
  clips.Add("Crash")
      .Layer(1)
      .Scale(bollard, {{0, 1}, {0.08f, {1.18f, 0.85f, 1.18f}}, {0.4f, 1, Ease::OutBack}})
      .Value([&press](float glow) { press._bollard->flash = kWhite.WithAlpha(glow); }, {{0, 0.7f}, {0.4f, 0}});
}

void Press::Initialize(LevelHandler& board, Coord cell, int group) {
  _board = board;
  _cell = cell;
  // A pooled press may still carry the count, tutorial flags and listeners of its last board.
  _passingVehicles = 0;
  forceInterruptClickable = isTutorial = false;
  onClicked.Clear();

  GetNode().SetPosition(board.Data().GetSpawnPos(cell) + kUp * kYOffset);
  _rim->tint = _color = EmblemColor(group);
  _emblem->mesh = EmblemMesh(group);
  _bollard->flash = kClear;
  ShowState();
  // Comes after ShowState, which sets the colliders but also starts "Rise" or "Sink". The still
  // pose takes over, so a new board does not open with moving presses.
  GetNode().Get<ClipPlayer>().Play(IsBlock() ? "Raised" : "Lowered");
}

bool Press::IsBlock() const { return _board->Data().grid.At(_cell).isPressRaised; }

Press* Press::ConnectedPress() const {
  const LevelGenerationData& board = _board->Data();
  const auto partner = board.pressPartners.find(_cell);
  return partner == board.pressPartners.end() ? nullptr : board.grid.At(partner->second).press.Get();
}

// A count and not a flag, because several vehicles may be on their way: two calls with true and
// one with false leave 1, and taps are still refused. Each true needs its false.
void Press::SetForceInterruptClickable(bool state) {
  for (Press* press : {this, ConnectedPress()}) {
    if (press) press->_passingVehicles += state ? 1 : -1;
  }
}

void Press::OnPointerClick(const PointerEvent&) {
  // Both refusals come before the move is charged, so a tap that is turned down costs nothing.
  if (!IsBlock() || forceInterruptClickable || _passingVehicles > 0) return;
  if (!InputController::Get().AcceptsInput(isTutorial)) return;
  GameManager::Get().OnPressElementClicked();
  HapticManager::Play(HapticType::Medium_Intensity);
  GameManager::Get().CheckMoveFail();
  PretendClicked();
}

void Press::PretendClicked() {
  // The grid goes first, since ShowState reads it. The crash maps follow the new grid, and
  // listeners are called last, when everything agrees.
  FlipPresses(_board->Data().grid, _board->Data().pressPartners, _cell);
  for (Press* press : {this, ConnectedPress()}) {
    if (press) press->ShowState();
  }
  Oracle::GenerateCrashMaps();
  onClicked.Raise();
}

void Press::ShowState() {
  // A lowered press gives up its colliders, so it neither blocks nor takes taps; the raised
  // partner is the one to tap.
  for (Collider* collider : GetNode().FindAllInChildren<Collider>()) collider->SetEnabled(IsBlock());
  GetNode().Get<ClipPlayer>().Play(IsBlock() ? "Rise" : "Sink");
}

void Press::OnVehicleCrashed() { GetNode().Get<ClipPlayer>().Play("Crash"); }

}  // namespace lark::gameplay
