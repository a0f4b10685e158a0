/*
 * Blends meshes from their own paint towards a target look and puts that paint back on stop. The
 * constructor saves the paint once; each blend starts from this saved state and not from the
 * current look, so a new blend may interrupt another without drifting.
 */
#include "gameplay/vehicles/vehicle_paint.h"

#include "framework/audio/audio_manager.h"
#include "framework/screens/screen_manager.h"

namespace lark::gameplay {

CarColorChanger::CarColorChanger(const std::vector<MeshRenderer*>& meshes) {
  for (MeshRenderer* mesh : meshes) _initialStates.push_back({mesh, mesh->tint, mesh->flash});
}

void CarColorChanger::PlayCarColorChange(const CarColorTarget& target) {
  _tween.Kill();
  // One leg takes half of tintDuration. Without a loop there is no way back: the target look stays
  // until StopCarColorChange.
  _tween = Tween(this).Value(0.f, 1.f, target.tintDuration / 2, [this, target](float t) {
    for (const Paint& paint : _initialStates) {
      // An invisible glow has no colour worth blending from.
      const Color flash = paint.flash.a > 0 ? paint.flash : target.targetEmission.WithAlpha(0);
      paint.mesh->tint = Lerp(paint.tint, target.targetColor, t);
      paint.mesh->flash = Lerp(flash, target.targetEmission, t);
    }
  });
  _tween.Ease(target.curve);
  if (target.loop) _tween.Yoyo();
}

void CarColorChanger::StopCarColorChange() {
  _tween.Kill();
  for (const Paint& paint : _initialStates) {
    paint.mesh->tint = paint.tint;
    paint.mesh->flash = paint.flash;
  }
}

void SimpleLitShaderAnimator::Animate() {
  PlayCarColorChange({.targetEmission = targetColor, .tintDuration = 2 * duration, .loop = loop});
  _tween.Then([pulses = 0]() mutable {
    // The count starts at 0, so the first call may chime; it also goes on while a panel is open.
    if (pulses++ % 2 == 0 && !ScreenManager::IsAnyPanelOpen()) AudioManager::PlayAudio(AudioType::Hint);
  });
}

}  // namespace lark::gameplay
