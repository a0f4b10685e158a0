/*
 * Runs a gun on the HUD that charges with moves and shoots bolts at places over the board. Each
 * move raises a combo and refills a timer; a full combo puts a strike in a queue, and an expired
 * timer clears the combo. One strike is played at a time: the gun turns, its animator fires
 * ShootElectric in the middle of the shoot clip, and OnShootOver either goes on to the next strike
 * or turns the gun back. The front of the queue is the strike being played and is removed only in
 * OnAnimationOver. While _isAnimationPlaying is set, the timer stands still and further strikes
 * just queue up.
 */
#include "gameplay/hud/hyperstrike_ingame.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera_rig.h"
#include "engine/render/particle_system.h"
#include "features/hyperstrike/hyperstrike_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "gameplay/stage/initer.h"
#include "kit/kit.h"

namespace lark::gameplay {
namespace {

using Helper = features::HyperstrikeHelper;

// The gun's drawing points along this when it is not turned.
constexpr Vec3 kRestDirection{0.18761924f, 0.98224187f, 0};
// The same direction as an angle: atan2(0.1876, 0.9822) is 10.81 degrees, clockwise from straight
// up. BuildGun tilts the upright picture by it and AngleTo measures from it, so the two constants
// must change together.
constexpr float kRestTilt = -10.81f;

constexpr Place kGunPlace{.anchor = Anchor::BottomLeft, .at = {60, 330}, .size = {220, 300}};
constexpr Vec2 kGunArtSize{165, 220};
constexpr Vec2 kBarSize{190, 34};
constexpr Vec2 kDrainBarSize{190, 22};
// Each bar wears a sign on its left, so that the two read apart: a bolt for the combo, a clock for the drain.
constexpr float kBarX = 20;
constexpr float kSignX = -110;
// Wide enough for sign and bar together: from the middle, the larger sign begins at -130 and the
// bars end at 115, within the plate's 135 to either side.
constexpr float kPlateWidth = 270;
constexpr float kMuzzleHeight = 118;

// Where the bolts may strike, from the middle of the screen; the board lies under them.
constexpr std::array<Vec2, 5> kTargetPlaces = {Vec2{-300, 640}, Vec2{330, 470}, Vec2{0, 150}, Vec2{-350, -230},
                                               Vec2{320, -430}};
constexpr float kTargetSize = 170;

constexpr float kShotPause = 0.5f;
constexpr float kBoltLife = 4;
constexpr float kLuckyBadgeSeconds = 1;
constexpr float kArcSeconds = 0.18f;

// The names tie the states and triggers of BuildAnimator to the methods that play or set them.
constexpr const char* kIdle = "ElectricGun_Idle_State";
constexpr const char* kAim = "ElectricGun_Aim_State_Transform";
constexpr const char* kAimIdle = "ElectricGun_Aim_Idle_State";
constexpr const char* kShoot = "ElectricGun_Shoot_State";
constexpr const char* kAimToIdle = "ElectricGun_AimtoIdle_State_Transform";
constexpr const char* kProgressGain = "ElectricGun_ProgressGain_State";
constexpr const char* kShootTrigger = "ShootTrigger";
constexpr const char* kProgressGainTrigger = "ProgressGainTrigger";

constexpr Color kNormalColor = Rgb(0x6ff0dc);
constexpr Color kLuckyColor = Rgb(0xffe066);

Color ColorOf(HyperstrikeType type) { return type == HyperstrikeType::LuckyStrike ? kLuckyColor : kNormalColor; }

// The signed angle about z, counter-clockwise, from the rest direction to `direction` in the x-y plane.
float AngleTo(Vec3 direction) {
  const Vec2 flat{direction.x, direction.y};
  // A target right on the muzzle has no direction, and normalizing a zero vector would divide by
  // zero.
  if (glm::length(flat) < 0.00001f) return 0;
  const Vec2 rest{kRestDirection.x, kRestDirection.y};
  const Vec2 to = glm::normalize(flat);
  // The cross product gives the sign and the dot product the side, so the result covers -180 to
  // 180. Straight up, (0, 1), gives atan2(0.1876, 0.9822), a turn of 10.81 degrees.
  return glm::degrees(std::atan2(rest.x * to.y - rest.y * to.x, glm::dot(rest, to)));
}

ParticleSettings SparkTrail(Color color) {
  return {.sprite = "particles/sparkle",
          .colors = {kWhite, color},
          .additive = 0.6f,
          .ratePerUnit = 0.06f,
          .duration = kBoltLife,
          .lifetime = {0.2f, 0.4f},
          .axes = {1, 1, 0},
          .speed = {20, 80},
          .worldSpace = true,
          .size = {26, 46},
          .endSize = 0.2f};
}

// Waits for FlashArc, which sets the colours for the type of strike and plays it.
ParticleSettings HitBurst(Color color) {
  return {.sprite = "particles/bolt",
          .colors = {kWhite, color},
          .additive = 0.4f,
          .burst = 12,
          .playOnEnable = false,
          .lifetime = {0.35f, 0.6f},
          .axes = {1, 1, 0},
          .speed = {260, 620},
          .drag = 4,
          .size = {34, 58},
          .endSize = 0.3f,
          .spin = {-200, 200}};
}

ParticleSettings AimSparks(Color color) {
  return {.sprite = "particles/sparkle",
          .colors = {kWhite, color},
          .additive = 0.5f,
          .rate = 14,
          .loop = true,
          .lifetime = {0.3f, 0.6f},
          .area = {120, 60, 0},
          .axes = {1, 1, 0},
          .speed = {10, 40},
          .size = {22, 40}};
}

}  // namespace

HyperstrikeIngame& HyperstrikeIngame::Build(Node& hud) {
  return AddRect(hud, "Hyperstrike").GetNode().Add<HyperstrikeIngame>();
}

// The bars do not exist until the active looks are built, and read as empty before that.
float HyperstrikeIngame::DrainFill() const { return _drainBar ? _drainBar->Value() : 0; }
float HyperstrikeIngame::ComboFill() const { return _comboBar ? _comboBar->Value() : 0; }
bool HyperstrikeIngame::IsShowingActive() const {
  return !_hyperstrikeActiveContainers.empty() && _hyperstrikeActiveContainers.front()->IsActiveInHierarchy();
}

// ---- Looks ----

// The gun, its bars, the targets and the lucky badge are only for a power-up that is on, so a level that starts
// without it makes them only if it comes on after all. They keep the places they would have had among the HUD's
// parts: the targets first, then the gun, the resting reminder and the badge.
void HyperstrikeIngame::BuildActiveLooks() {
  Node& root = GetNode();
  _canvasT = &root;
  BuildTargets(root);

  Node& active = AddRect(root, "Gun", kGunPlace).GetNode();
  _hyperstrikeActiveContainers.push_back(&active);
  BuildGun(active);
  kit::Rounded(active, {.anchor = Anchor::Bottom, .at = {0, -74}, .size = {kPlateWidth, 104}},
               kit::kInk.WithAlpha(0.6f), 34)
      .SetBlocksTouches(false);
  _comboBar =
      &kit::ProgressBar(active, kit::Tone::Teal, {.anchor = Anchor::Bottom, .at = {kBarX, -20}, .size = kBarSize});
  _drainBar =
      &kit::ProgressBar(active, kit::Tone::Gold, {.anchor = Anchor::Bottom, .at = {kBarX, -58}, .size = kDrainBarSize});
  AddImage(active, "icons/energy", {.anchor = Anchor::Bottom, .at = {kSignX, -23}, .size = Vec2(40)})
      .SetBlocksTouches(false);
  AddImage(active, "icons/clock", {.anchor = Anchor::Bottom, .at = {kSignX, -64}, .size = Vec2(34)})
      .SetBlocksTouches(false);
  // The bars are made of several graphics, and any one of them could catch a touch meant for the
  // board.
  for (kit::BarView* bar : {_comboBar, _drainBar}) {
    for (Graphic* part : bar->GetNode().FindAllInChildren<Graphic>()) part->blocksTouches = false;
  }
  _drainBar->SetValue(0);
  _comboBar->SetValue(0);
  // Only a late build finds the reminder here, as the first child. With the reminder at 0, the
  // five targets at 1 to 5 and the gun at 6, taking the gun's index moves the reminder to 6 and
  // the gun to 5, the order that a normal start gives.
  if (_restingLooks) _restingLooks->SetSiblingIndex(active.SiblingIndex());
}

void HyperstrikeIngame::BuildLuckyBadge() {
  RectTransform& lucky = AddRect(GetNode(), "LuckyStrike", {.at = {0, 300}, .size = {900, 200}});
  kit::Glow(lucky, {.size = {1000, 320}}, kLuckyColor.WithAlpha(0.6f));
  kit::Label(lucky, "Lucky Strike!", 130, Stretch());
  _luckyStrikeBadge = &lucky.GetNode();
  _luckyStrikeBadge->SetActive(false);
}

// While it is not on yet, a small reminder of what the wins are for.
void HyperstrikeIngame::BuildRestingLooks() {
  Node& idle = AddRect(GetNode(), "GunResting", kGunPlace).GetNode();
  _restingLooks = &idle;
  _hyperstrikeNotActiveContainers.push_back(&idle);
  AddImage(idle, "power_ups/gun", {.at = {0, 30}, .size = kGunArtSize * 0.7f}, kWhite.WithAlpha(0.8f))
      .SetBlocksTouches(false);
  // Left empty here; OnCreate writes the streak into it, such as 3/5.
  _progressText = &kit::Pill(idle, "", kit::Tone::Ink, {.anchor = Anchor::Bottom, .at = {0, 10}, .size = {170, 56}});
  for (Graphic* part : idle.FindAllInChildren<Graphic>()) part->blocksTouches = false;
}

// A gun made after the level started stays hidden, as it was when the level started without the power-up.
void HyperstrikeIngame::EnsureActiveLooks() {
  // The animator is the mark that everything has been built, since BuildGun sets it in its last
  // step. This runs at each move and must build only once.
  if (_gunAnimator) return;
  BuildActiveLooks();
  BuildLuckyBadge();
  for (Node* container : _hyperstrikeActiveContainers) container->SetActive(false);
}

void HyperstrikeIngame::BuildGun(Node& gun) {
  // The turret is what turns. Inside it the shadow is turned back, the tilt never changes, and the
  // art is what the animator scales and moves. Keeping these on separate nodes stops them from
  // overwriting each other's transforms.
  RectTransform& turret = AddRect(gun, "Turret", {.at = {0, 60}, .size = Vec2(10)});
  kit::Rounded(turret, {.at = {6, -58}, .size = {150, 60}}, kit::kInk.WithAlpha(0.25f)).SetBlocksTouches(false);
  _gunTransform = &turret.GetNode();
  _shadowContainerTransform = &AddRect(turret, "Shadow").GetNode();
  kit::Glow(*_shadowContainerTransform, {.at = {0, 0}, .size = Vec2(260)}, kNormalColor.WithAlpha(0.35f))
      .SetBlocksTouches(false);

  RectTransform& tilt = AddRect(turret, "Tilt", {.size = Vec2(10)});
  tilt.GetNode().SetLocalEuler({0, 0, kRestTilt});
  RectTransform& art = AddRect(tilt, "Art", {.at = {0, 20}, .size = kGunArtSize});
  AddImage(art, "power_ups/gun", Stretch()).SetBlocksTouches(false);
  // Placed under the tilt and not under the art, so that recoil and pulsing do not shift the point
  // from which aim and bolts are measured.
  _shootSourceT = &AddRect(tilt, "Muzzle", {.at = {0, kMuzzleHeight}, .size = Vec2(10)}).GetNode();

  // The order counts: the normal flash becomes entry 0 of _shootParticles and the lucky one entry
  // 1, as ShootElectric expects.
  for (const HyperstrikeType type : {HyperstrikeType::Normal, HyperstrikeType::LuckyStrike}) {
    Node& ready = AddRect(art, "Ready").GetNode();
    ready.Add<ParticleSystem>(AimSparks(ColorOf(type)));
    ready.SetActive(false);
    (type == HyperstrikeType::Normal ? _gunReadyParticlesNormal : _gunReadyParticlesLuckyStrike).push_back(&ready);

    RectTransform& muzzle = AddRect(*_shootSourceT, "Flash", {.size = Vec2(150)});
    kit::Glow(muzzle, Stretch(), ColorOf(type)).SetBlocksTouches(false);
    AddImage(muzzle, "particles/bolt", {.size = Vec2(90)}).SetBlocksTouches(false);
    muzzle.GetNode().SetActive(false);
    _shootParticles.push_back(&muzzle.GetNode());
  }
  BuildAnimator(art.GetNode());
}

void HyperstrikeIngame::BuildAnimator(Node& art) {
  // Must be on the art node, where the shoot clip looks it up to fire the bolts.
  art.Add<HyperstrikeIngameAnimationHelper>(*this);
  _gunAnimator = &art.Add<Animator>();
  _gunAnimator->AddDefault(kIdle)
      .Scale(art, {{0, 1}, {0.9f, 1.03f}, {1.8f, 1}})
      .Loop()
      .When({{kProgressGainTrigger}}, kProgressGain);
  _gunAnimator->Add(kProgressGain)
      .Scale(art, {{0, 1}, {0.08f, 1.14f, Ease::OutQuad}, {0.3f, 1, Ease::OutBack}})
      .Then(kIdle);
  _gunAnimator->Add(kAim).Scale(art, {{0, 1}, {0.2f, 1.15f, Ease::OutBack}}).Then(kAimIdle);
  // Loops until the trigger comes, so the gun can stay aimed for as long as the turn takes, and
  // shoot again from here after each shot.
  _gunAnimator->Add(kAimIdle)
      .Scale(art, {{0, 1.15f}, {0.25f, 1.2f}, {0.5f, 1.15f}})
      .Loop()
      .When({{kShootTrigger}}, kShoot);
  // The bolts leave at 0.05 seconds, when the recoil is deepest. The move starts and ends at y =
  // 20, where BuildGun put the art; changing one without the other would make the gun jump.
  _gunAnimator->Add(kShoot)
      .Scale(art, {{0, 1.15f}, {0.05f, {1.25f, 1.05f, 1}}, {0.3f, 1.15f, Ease::OutBack}})
      .Move(art, {{0, {0, 20, 0}}, {0.05f, {0, -6, 0}}, {0.3f, {0, 20, 0}, Ease::OutBack}})
      .At(0.05f, [&art] { art.Get<HyperstrikeIngameAnimationHelper>().ShootElectric(); })
      .Then(kAimIdle);
  _gunAnimator->Add(kAimToIdle).Scale(art, {{0, 1.15f}, {0.25f, 1, Ease::OutCubic}}).Then(kIdle);
}

void HyperstrikeIngame::BuildTargets(Node& root) {
  for (const Vec2& at : kTargetPlaces) {
    RectTransform& target = AddRect(root, "Target", {.at = at, .size = Vec2(kTargetSize)});
    Image& reticle = AddImage(target, "shapes/reticle", Stretch(), kNormalColor.WithAlpha(0.9f));
    reticle.SetBlocksTouches(false);
    // Only the reticle is hidden, not the target: the burst is its sibling and has to play after
    // the reticle has gone. The reticle is also the target's only image, so a search for an Image
    // below the target finds it.
    reticle.GetNode().SetActive(false);
    kit::Pulse(reticle, 0.08f, 0.5f);
    AddRect(target, "Burst").GetNode().Add<ParticleSystem>(HitBurst(kNormalColor));
    _testTargets.emplace_back(target.GetNode());
  }
}

// ---- Life ----

void HyperstrikeIngame::OnCreate() {
  // When the feature is off the node is switched off, and nothing is built or registered.
  if (!Helper::IsEnabled()) return GetNode().SetActive(false);
  const bool isActive = Helper::IsHyperstrikeActive();
  // The order of these three builds is the order of the children: targets, gun, reminder, badge.
  if (isActive) BuildActiveLooks();
  if (isActive || Helper::IsOpen()) BuildRestingLooks();
  if (isActive) BuildLuckyBadge();
  // Registered even while the power-up is not on, since it may come on during the level; the
  // handler asks again at each move.
  GameEventHubHelper::Register(this, GameEventType::OnMoveMade, {.distribute = [this](Parameters& parameters) {
                                 TryTriggerHyperstrikeComboMove(parameters);
                               }});
  _comboDrainTime = Helper::ComboDrainTime();
  _comboRequired = Helper::ComboRequired();
  _luckyStrikeRatio = Helper::LuckyStrikeRatio();
  _luckyStrikeShootCount = Helper::LuckyStrikeShootCount();
  _isLuckyStrikeTriggeredAtStart = Helper::IsLuckyStrikeTriggeredAtStart();

  for (Node* container : _hyperstrikeActiveContainers) container->SetActive(isActive);
  for (Node* container : _hyperstrikeNotActiveContainers) container->SetActive(!isActive);
  if (_progressText) _progressText->SetText(fmt::format("{}/{}", Helper::CurrentStreak(), Helper::TargetStreak()));
  // The loop below uses the bars without testing for null, so it may only run when they were built
  // above.
  if (!isActive) return;
  Start([this]() -> Task {
    for (;;) {
      co_await NextFrame();
      DrainCombo(Time::Delta());
      GradualComboBar(Time::Delta());
    }
  });
  OnDrainBarEmpty();
}

// ---- The bars ----

void HyperstrikeIngame::UpdateDrainBars(float amount) { _drainBar->SetValue(amount); }
// Sets just the goal; GradualComboBar moves the bar towards it frame by frame, whereas the drain
// bar follows at once.
void HyperstrikeIngame::UpdateComboBars(float amount) { _comboBarTarget = amount; }

void HyperstrikeIngame::GradualComboBar(float seconds) {
  const float fill = _comboBar->Value();
  // Covers a share of the remaining gap: from 0.2 towards 0.6 with a share of 0.25, the bar goes
  // to 0.3. The clamp stops a long frame from carrying it past the goal.
  _comboBar->SetValue(fill + (_comboBarTarget - fill) * std::clamp(comboBarFillFactor * seconds, 0.f, 1.f));
}

// The drain stands still while the gun shoots.
void HyperstrikeIngame::DrainCombo(float seconds) {
  // Stopping at exactly 0 is what makes the comparison with 0 below reliable.
  if (!_isAnimationPlaying) _remainingComboTime = std::max(_remainingComboTime - seconds, 0.f);
  // A drain time of zero shows an empty bar rather than dividing by it.
  UpdateDrainBars(_comboDrainTime > 0 ? _remainingComboTime / _comboDrainTime : 0);
  if (_remainingComboTime == 0) OnDrainBarEmpty();
}

void HyperstrikeIngame::OnDrainBarEmpty() {
  // A lucky draw belongs to the combo in which it was made and is lost with it. At zero this runs
  // again each frame, which changes nothing more.
  _isLuckyStrikePending = false;
  _currentCombo = 0;
  UpdateComboBars(0);
}

void HyperstrikeIngame::SetAnimatorTriggers(const char* trigger) { _gunAnimator->SetTrigger(trigger); }
void HyperstrikeIngame::PlayAnimatorClips(const char* clip) { _gunAnimator->Play(clip); }

// ---- The combo ----

void HyperstrikeIngame::TryTriggerHyperstrikeComboMove(Parameters&) {
  if (!Helper::IsHyperstrikeActive()) return;
  // Needed before anything below touches the animator or the badge, which a level started without
  // the power-up does not have yet.
  EnsureActiveLooks();
  ++_currentCombo;
  _remainingComboTime = _comboDrainTime;
  // One draw is made for each combo, on its first move or on the one that completes it. With three
  // moves required, that is move 1 or move 3.
  const int drawAt = _isLuckyStrikeTriggeredAtStart ? 1 : _comboRequired;
  if (_currentCombo == drawAt && CosmeticRandom().Value() < _luckyStrikeRatio) SetLuckyStrikeForCurrentCombo();
  // Must come before the trigger below, which sets the playing flag: the completing move still
  // sends the bar to full, where it stays during the shooting. Moves made meanwhile are counted,
  // and OnAnimationOver shows them.
  if (!_isAnimationPlaying) UpdateComboBars(static_cast<float>(_currentCombo) / _comboRequired);
  // The completing move starts a strike in place of the small charging animation and its sound.
  if (_currentCombo == _comboRequired) {
    TriggerHyperstrike();
    _currentCombo = 0;
  } else if (!_isAnimationPlaying) {
    SetAnimatorTriggers(kProgressGainTrigger);
    AudioManager::PlayAudio(AudioType::HyperstrikeCharge);
  }
}

void HyperstrikeIngame::SetLuckyStrikeForCurrentCombo() {
  _isLuckyStrikePending = true;
  AudioManager::PlayAudio(AudioType::HyperstrikeLuckyStrike);
  Node& badge = *_luckyStrikeBadge;
  badge.SetActive(true);
  kit::PopIn(badge);
  // Hides the badge after a second; the draw itself stays pending until its combo is completed or
  // drained.
  Delay(this, kLuckyBadgeSeconds, [&badge] { badge.SetActive(false); });
}

void HyperstrikeIngame::TriggerHyperstrike() {
  // Reading the draw also clears it, so the next combo starts out as a normal one.
  _hyperstrikeQueue.push_back(std::exchange(_isLuckyStrikePending, false) ? HyperstrikeType::LuckyStrike
                                                                          : HyperstrikeType::Normal);
  // During a strike the new one just waits in the queue, and OnAnimationOver starts it.
  if (!_isAnimationPlaying) ActivateHyperstrikeSequence(true);
}

// ---- The gun ----

void HyperstrikeIngame::ShowAimEffects(HyperstrikeType type, bool isShown) {
  // Both lists are set each time, so a change of type switches the other effect off; with isShown
  // false the type does not matter.
  for (Node* effect : _gunReadyParticlesNormal) effect->SetActive(isShown && type == HyperstrikeType::Normal);
  for (Node* effect : _gunReadyParticlesLuckyStrike) effect->SetActive(isShown && type == HyperstrikeType::LuckyStrike);
}

void HyperstrikeIngame::ActivateHyperstrikeSequence(bool isSequenceStart) {
  // Read but not removed, because ShootElectric needs the type again when the clip reaches its
  // shot.
  const HyperstrikeType type = _hyperstrikeQueue.front();
  ShowAimEffects(type, true);
  _isAnimationPlaying = true;
  Node& target = GetObjectToHit();
  // Kept for ShootElectric, so that the first bolt goes where the gun was aimed.
  _currentShootTarget = target;
  target.FindInChildren<Image>()->GetNode().SetActive(true);

  const float angle = AngleTo(target.Position() - _shootSourceT->Position());
  // Only the first strike of a run raises the gun from rest with the aim clip; later ones swing
  // over from the previous target in their own time.
  const float turn = isSequenceStart ? gunTurnTime : gunSwitchTargetTime;
  Tween sequence(this);
  if (isSequenceStart) sequence = sequence.Then([this] { PlayAnimatorClips(kAim); });
  // The shadow turns by the opposite angle, so that it keeps its direction while the turret
  // rotates around it. The trigger is set only after the turn, and the pause of 0.5 seconds
  // outlasts the shoot clip of 0.3.
  _gunTurn = sequence.Rotate(*_gunTransform, FromEuler({0, 0, angle}), turn)
                 .Ease(Ease::OutCubic)
                 .RotateLocal(*_shadowContainerTransform, {0, 0, -angle}, turn)
                 .Then([this] { SetAnimatorTriggers(kShootTrigger); })
                 .Wait(kShotPause)
                 .Then([this] { OnShootOver(); });
}

void HyperstrikeIngame::ShootElectric() {
  // The call comes from the animation, so there may be no strike left to shoot.
  if (_hyperstrikeQueue.empty()) return;
  const HyperstrikeType type = _hyperstrikeQueue.front();
  const bool isLucky = type == HyperstrikeType::LuckyStrike;
  _shootParticles.at(0)->SetActive(!isLucky);
  _shootParticles.at(1)->SetActive(isLucky);
  for (Node* flash : _shootParticles) kit::PopIn(*flash);
  AudioManager::PlayAudio(AudioType::HyperstrikeShoot);

  const int bolts = isLucky ? _luckyStrikeShootCount : 1;
  const Vec3 start = _shootSourceT->Position();
  for (int shot = 0; shot < bolts; ++shot) {
    ++_boltsFired;
    // The first bolt takes the aimed target, which is cleared at the end of the round; each
    // further bolt of a lucky strike draws its own, and may draw the same place twice.
    Ref<Node> target = _currentShootTarget ? _currentShootTarget : Ref<Node>(GetObjectToHit());
    RectTransform& bolt = AddRect(*_canvasT, "Bolt", {.size = Vec2(isLucky ? 120 : 96)});
    bolt.GetNode().SetPosition(start);
    kit::Glow(bolt, {.size = Vec2(isLucky ? 260 : 210)}, ColorOf(type)).SetBlocksTouches(false);
    AddImage(bolt, "particles/bolt", Stretch(), kWhite).SetBlocksTouches(false);
    bolt.GetNode().Add<ParticleSystem>(SparkTrail(ColorOf(type)));
    // Speed is the same for all bolts, so distance decides the time, and bolts to different
    // targets land at different moments.
    const float seconds = glm::distance(start, target->Position()) / electricSpeed;
    Tween(bolt)
        .Move(bolt.GetNode(), target->Position(), seconds)
        .Ease(Ease::Linear)
        .Then(Bind([this, target, type, start] {
          // The target is held by reference through the flight and may be gone on arrival.
          if (!target) return;
          FlashArc(start, *target, type);
          OnElectricArriveAtTarget(*target, type);
        }))
        .Then([&bolt] {
          // Only the pictures are hidden on arrival. The node stays until the delay below destroys
          // it, which gives its trail of sparks time to fade.
          for (Image* look : bolt.GetNode().FindAllInChildren<Image>()) look->GetNode().SetActive(false);
        });
    Delay(bolt, kBoltLife, [&bolt] { bolt.GetNode().Destroy(); });
    _currentShootTarget = nullptr;
  }
}

// A flicker of lightning along the bolt's way, and sparks where it struck.
void HyperstrikeIngame::FlashArc(Vec3 from, Node& target, HyperstrikeType type) {
  const Vec3 to = target.Position();
  const Vec3 middle = (from + to) * 0.5f;
  const float length = glm::distance(from, to);
  RectTransform& arc = AddRect(*_canvasT, "Arc", {.size = {length, 90}});
  // The picture is as long as the way, centred on its middle and turned along it. From (0, 0) to
  // (300, 400) that is a length of 500 around (150, 200), at 53.13 degrees.
  arc.GetNode().SetPosition(middle).SetLocalEuler({0, 0, glm::degrees(std::atan2(to.y - from.y, to.x - from.x))});
  Image& zigzag = AddImage(arc, "shapes/zigzag", Stretch(), ColorOf(type));
  zigzag.SetBlocksTouches(false);
  Tween(arc).Fade(zigzag, 0, kArcSeconds).Ease(Ease::InQuad).OnComplete([&arc] { arc.GetNode().Destroy(); });

  target.FindInChildren<Image>()->GetNode().SetActive(false);
  ParticleSystem& burst = *target.FindInChildren<ParticleSystem>();
  // Targets serve both types of strike, so the colours are set anew at each hit.
  burst.settings.colors = {kWhite, ColorOf(type)};
  burst.Play();
  AudioManager::PlayAudio(AudioType::HyperstrikeHit);
}

void HyperstrikeIngame::OnElectricArriveAtTarget(Node&, HyperstrikeType) {
  // Several bolts may land close together. One shake runs at a time, as overlapping ones would all
  // move the same camera position; hits during it give no further feedback of this kind.
  if (_isElectricHitFeedbackPlaying) return;
  _isElectricHitFeedbackPlaying = true;
  ++_hitFeedbacks;
  HapticManager::Play(HapticType::Medium_Intensity);
  Node& camera = Initer::Get().GetVirtualCamera().GetNode();
  Tween(this)
      .Shake(Channel::LocalPosition(camera), screenShakeStrength, screenShakeDuration,
             {.vibrato = screenShakeVibrato, .randomness = screenShakeRandomness, .fadeOut = true})
      .OnEnd([this] { _isElectricHitFeedbackPlaying = false; });
}

void HyperstrikeIngame::OnShootOver() {
  // The strike just shot is still in the queue, so more than one entry means that another is
  // waiting. The gun then stays raised and goes straight on to it.
  if (_hyperstrikeQueue.size() > 1) return OnAnimationOver();
  for (Node* flash : _shootParticles) flash->SetActive(false);
  ShowAimEffects(HyperstrikeType::Normal, false);
  PlayAnimatorClips(kAimToIdle);
  // The strike still counts as playing while the gun turns back, so the drain stays still until
  // OnAnimationOver.
  _gunTurn = Tween(this)
                 .Rotate(*_gunTransform, FromEuler(Vec3(0)), gunTurnTime)
                 .RotateLocal(*_shadowContainerTransform, Vec3(0), gunTurnTime)
                 .Then([this] { OnAnimationOver(); });
}

void HyperstrikeIngame::OnAnimationOver() {
  // Removes the finished strike; what is then in front is the next to play.
  if (!_hyperstrikeQueue.empty()) _hyperstrikeQueue.erase(_hyperstrikeQueue.begin());
  if (!_hyperstrikeQueue.empty()) return ActivateHyperstrikeSequence(false);
  _isAnimationPlaying = false;
  // Catches up with the moves made during the shooting: two of five required moves bring the bar
  // to 0.4.
  UpdateComboBars(static_cast<float>(_currentCombo) / _comboRequired);
}

// Targets are drawn with repetition and must have been built by BuildTargets. The draw is cosmetic
// and decides only where a bolt is seen to strike.
Node& HyperstrikeIngame::GetObjectToHit() { return *CosmeticRandom().Pick(_testTargets); }

}  // namespace lark::gameplay
