#include "engine/frame.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/task.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_rig.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace lark::inline engine {

void StepFrame(float seconds) {
  Time::Advance(seconds);
  Scene::LoadIfRequested();
  Scene::RunStartHooks();

  // Touches.
  Input::BeginFrame();
  Pointer::Dispatch();

  // The game's own code.
  Scene::RunUpdates();
  Routines::Step();

  // What moves things: tweens, then clips.
  Tweens::Step();
  Animator::StepAll();

  // Contacts, once everything has moved.
  Physics::Step();

  // The game's last word on this frame.
  Scene::RunLateUpdates();

  // Looks: cameras, particles and trails.
  CameraRig::StepAll();
  ParticleSystem::StepAll();
  TrailRenderer::StepAll();

  // Sound.
  AudioSource::StepAll();

  // UI layout.
  Layout::RebuildNow();

  // The end of the frame.
  Routines::StepEndOfFrame();
  Scene::DestroyDoomed();
}

Due NextFrameDue() {
  const bool moving = Input::IsBusy() || Animator::AnyPlaying() || Physics::AnyMoving() || CameraRig::AnyMoving() ||
                      ParticleSystem::AnyPlaying() || TrailRenderer::AnyShowing() || AudioSource::HasNewVoices() ||
                      Layout::AnyDirty();
  if (moving) return Due::NextFrame();
  Due due = Scene::NextDue();
  if (!due.IsNextFrame()) due |= Tweens::NextDue();
  if (!due.IsNextFrame()) due |= Routines::NextDue();
  return due;
}

void SkipFrames(std::int64_t count, float seconds) {
  for (std::int64_t i = 0; i < count; ++i) {
    Time::Advance(seconds);
    Tweens::SkipFrame();
    AudioSource::SkipFrame();
  }
}

}  // namespace lark::inline engine
