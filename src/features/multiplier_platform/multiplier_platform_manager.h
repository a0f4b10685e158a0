#pragma once

#include "features/hub/base_kivo_feature.h"

namespace lark::features {

// The platform as a feature of the hub: it turns the outcomes of levels into climbs and falls. It knows no dates, and
// needs no refresh to be enabled.
class MultiplierPlatformManager final : public BaseKivoFeature {
 public:
  MultiplierPlatformManager() : BaseKivoFeature(KivoFeature::MultiplierPlatform) {}

  bool IsUserInFeature() const override { return true; }
  bool IsFeatureEnabled() const override;
  bool ShouldShowNotification() const override { return IsFeatureEnabled(); }
  bool ShouldShowIntroScreenInFlow() const override;

 private:
  void ProcessLevelWin(Parameters&) override;
  void ProcessLevelLose(Parameters&) override;
  void OnGameOpenAfterInGameKill(GameType) override;
};

}  // namespace lark::features
