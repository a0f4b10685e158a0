#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "kit/banner_space.h"

namespace lark::inline framework {

// Lifts a panel at the bottom of the screen clear of the banner, and lets it down when no-ads is bought.
class BannerPanelPositionFixer : public Component {
 public:
  void AdjustPositionToBanner();

 protected:
  // A panel that answers false is deactivated as it starts.
  virtual bool ShouldShowPanel() const { return true; }

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  Vec2 _defaultPos{0};
};

}  // namespace lark::inline framework
