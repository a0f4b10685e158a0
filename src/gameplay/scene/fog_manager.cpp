/*
 * Places the fog each frame on the ground plane in front of the followed camera, and switches its
 * node off outside survivor runs.
 */
#include "gameplay/scene/fog_manager.h"

#include "gameplay/rules/survivor_adapter.h"

namespace lark::gameplay {

void FogManager::OnCreate() {
  if (!SurvivorAdapter::IsRunning()) GetNode().SetActive(false);
}

void FogManager::SwipeToEnd(int step) {
  visuals->SetActive(step != 1);
  if (step != 1) mainCam = end2;
}

void FogManager::Update() {
  constexpr Vec3 kGround{1, 0, 1};
  const Vec3 ahead = Normalized(mainCam->Forward() * kGround);
  GetNode().SetPosition(mainCam->Position() * kGround + ahead * cameraOffset);
  // A camera looking straight down has no heading on the ground.
  if (ahead != Vec3(0)) GetNode().SetRotation(LookRotation(-ahead));
}

}  // namespace lark::gameplay
