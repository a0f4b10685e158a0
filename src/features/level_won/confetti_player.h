#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

struct ConfettiData {
  Ref<ParticleSystem> particleSystem;
  float startDelay = 0;
  float duration = 0;  // Between two rounds.
  int maximumPlayCount = 1;
};

// Fires particle systems on a schedule whenever it is enabled.
class ConfettiPlayer final : public Component {
 public:
  // A shower from the top of the parent, and a cannon at each side.
  static ConfettiPlayer& Create(UiParent parent);

  explicit ConfettiPlayer(std::vector<ConfettiData> confetti) : _confetti(std::move(confetti)) {}

 private:
  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }

  std::vector<ConfettiData> _confetti;
};

}  // namespace lark::features
