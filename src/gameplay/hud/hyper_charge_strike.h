// The hyper-charge's lightning as a level starts: a purple flash over the HUD while bolts zigzag down out of the sky
// onto the board. It only shows; the board is held by whoever opened it, until the completion callback.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "features/hyper_charge/hyper_charge_strike.h"
#include "framework/screens/base_screen.h"

namespace lark::inline engine {
class CanvasGroup;
}

namespace lark::gameplay {

// A bolt of light in the world that zigzags from one point to another, leaving a glowing trail, and flashes where it
// lands.
class DirectionalLightning : public Component {
 public:
  // A new bolt under `parent`, hidden until it moves.
  static DirectionalLightning& Create(Node& parent, Color color);

  int pieceCount = 14;
  float pieceDuration = 0.05f;
  float xRandomRange = 3;
  float yRandomRange = 1;

  // Lands exactly on `target`, then waits half a second before `onComplete`.
  void MoveTween(Vec3 start, Vec3 target, Action onComplete = {});

 private:
  void Land();

  Node* _flash = nullptr;
};

// For looking at a bolt in a scene of its own: it strikes from one point to the other, again and again.
class DirectionalLightningTest : public Component {
 public:
  Vec3 startPosition{0, 0, -5};
  Vec3 targetPosition{0, 28, -5};

 private:
  void OnCreate() override;
  Task Strike();
};

class HyperChargeInGameScreen final : public BaseScreen {
 public:
  float lightningStartDelay = 0.5f;
  float lightningInterval = 0.35f;
  float hideScreenDuration = 0.2f;
  float hideScreenDelay = 0.5f;

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  CanvasGroup* _canvasGroup = nullptr;
  Node* _badge = nullptr;
};

}  // namespace lark::gameplay
