/*
 * Builds a confetti shower and two side cannons and fires them on a timetable. Create gives each
 * system its delay, pause and number of rounds, and OnEnable starts one routine for each.
 * OnDisable stops the routines, so enabling again begins the timetable afresh.
 */
#include "features/level_won/confetti_player.h"

#include "kit/effects.h"

namespace lark::features {
namespace {

// Takes its data by value, because the routine lives on after the call. A cannon with delay 0.1,
// pause 0.9 and two rounds fires at 0.1 and 1.0 seconds.
Task Fire(ConfettiData data) {
  co_await Wait(data.startDelay);
  // A count of 0 or less still plays once.
  for (int round = 0; round < std::max(data.maximumPlayCount, 1); ++round) {
    data.particleSystem->Play();
    co_await Wait(data.duration);
  }
}

ParticleSystem& AddShower(UiParent parent) {
  ParticleSystem& shower = kit::Confetti(parent);
  // Otherwise the system would also start by itself, ahead of its delay.
  shower.settings.playOnEnable = false;
  return shower;
}

ParticleSystem& AddCannon(UiParent parent, Anchor side, float aim) {
  ParticleSystem& cannon = AddShower(parent);
  cannon.GetNode().Get<RectTransform>().SetPlace({.anchor = side, .at = {0, -200}});
  ParticleSettings& settings = cannon.settings;
  // With the rate at 0 the whole shot leaves as one burst of 36, from a single point.
  settings.burst = 36;
  settings.rate = 0;
  settings.area = Vec3(0);
  // `aim` leans the shot sideways: 0.45 tilts it about 24 degrees to the right of upright, and the
  // right-hand cannon mirrors it.
  settings.direction = glm::normalize(Vec3(aim, 1, 0));
  settings.spread = 20;
  settings.speed = {1400, 3200};
  settings.lifetime = {1.6f, 2.4f};
  return cannon;
}

}  // namespace

ConfettiPlayer& ConfettiPlayer::Create(UiParent parent) {
  Node& node = AddRect(parent, "ConfettiPlayer").GetNode();
  return node.Add<ConfettiPlayer>(std::vector<ConfettiData>{{AddShower(node), 0.3f},
                                                            {AddCannon(node, Anchor::Left, 0.45f), 0.1f, 0.9f, 2},
                                                            {AddCannon(node, Anchor::Right, -0.45f), 0.2f, 0.9f, 2}});
}

void ConfettiPlayer::OnEnable() {
  for (const ConfettiData& data : _confetti) Start(Fire(data));
}

}  // namespace lark::features
