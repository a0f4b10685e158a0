/*
 * Holds one feature object per type and a reference to its menu button, both in state kept for the
 * run. Init fills the features, while buttons enter and leave by themselves.
 */
#include "features/hub/kivo_feature_hub.h"
#include "features/multiplier/x2_multiplier_feature.h"

#include <map>

#include "engine/core/app_run.h"
#include "features/fortune_wheel/fortune_wheel_manager.h"
#include "features/hub/feature_saga_button.h"
#include "features/multiplier_platform/multiplier_platform_manager.h"

namespace lark::features {
namespace {

struct State {
  std::map<KivoFeature, std::unique_ptr<BaseKivoFeature>> features;
  std::map<KivoFeature, Ref<BaseKivoFeatureSagaButton>> sagaButtons;
};

}  // namespace

void KivoFeatureHub::Init() {
  // GoldenPass is not added, so asking GetFeatureManager for it fails.
  Add(std::make_unique<X2MultiplierFeature>());
  Add(std::make_unique<MultiplierPlatformManager>());
  Add(std::make_unique<FortuneWheelManager>());
}

void KivoFeatureHub::Add(std::unique_ptr<BaseKivoFeature> feature) {
  // The type is read here, before the move below empties `feature`.
  auto& slot = RunState<State>().features[feature->GetFeatureType()];
  Require(!slot, "There is a feature {} already", EnumName(feature->GetFeatureType()));
  slot = std::move(feature);
}

BaseKivoFeature& KivoFeatureHubHelper::GetFeatureManager(KivoFeature type) {
  // Indexing adds an empty entry for an unknown type; Require rejects it, and Add still treats it
  // as free.
  const auto& feature = RunState<State>().features[type];
  Require(feature, "There is no feature {}", EnumName(type));
  return *feature;
}

BaseKivoFeatureSagaButton* KivoFeatureHubHelper::GetSagaButton(KivoFeature type) {
  // Gives null for a type without a button, which callers check for.
  return RunState<State>().sagaButtons[type].Get();
}

void KivoFeatureHubHelper::RegisterSagaButton(BaseKivoFeatureSagaButton& button, KivoFeature type) {
  Require(!GetSagaButton(type), "The feature {} has a button already", EnumName(type));
  RunState<State>().sagaButtons[type] = button;
}

void KivoFeatureHubHelper::UnregisterSagaButton(KivoFeature type) { RunState<State>().sagaButtons.erase(type); }

}  // namespace lark::features
