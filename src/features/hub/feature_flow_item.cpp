/*
 * Refreshes a feature's state in PreProcess, then runs its step of the menu flow in Process, which
 * reuses that stored state.
 */
#include "features/hub/feature_flow_item.h"

#include "features/hub/feature_saga_button.h"
#include "features/hub/kivo_feature_hub.h"

namespace lark::features {

Task BaseKivoFeatureFlowItem::PreProcess() {
  _featureState = Feature().ProcessFeatureState();
  UpdateButtonVisual();
  co_return;
}

void BaseKivoFeatureFlowItem::Process(Action onComplete) {
  // ProcessFeatureFlow receives a copy of onComplete, so the original is still here to call after
  // an error.
  const bool hasRun = Guard([&] {
    UpdateButtonVisual();
    ProcessFeatureFlow(onComplete);
  });
  // The menu takes no touches until its flow is over.
  if (!hasRun) Call(onComplete);
}

BaseKivoFeature& BaseKivoFeatureFlowItem::Feature() const { return KivoFeatureHubHelper::GetFeatureManager(_type); }

void BaseKivoFeatureFlowItem::UpdateButtonVisual() const {
  if (BaseKivoFeatureSagaButton* button = KivoFeatureHubHelper::GetSagaButton(_type)) {
    button->UpdateButtonVisuals(_featureState == KivoFeatureState::Enabled);
  }
}

}  // namespace lark::features
