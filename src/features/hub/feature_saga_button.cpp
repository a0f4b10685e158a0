/*
 * Ties a feature's menu button to the hub, the timer and its taps, and shows or hides it by the
 * feature's state.
 */
#include "features/hub/feature_saga_button.h"

#include "engine/scene/node.h"
#include "features/hub/kivo_feature_hub.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/time/timer_helper.h"
#include "kit/kivo_button.h"

namespace lark::features {

void BaseKivoFeatureSagaButton::OnCreate() {
  KivoFeatureHubHelper::RegisterSagaButton(*this, _type);
  TimerHelper::RegisterToTimer(this, [this] { OnTimeUpdate(); });
  UpdateButtonVisuals(false);
  UpdateTutorialHand();
  kivoButton->AddListener(this, [this] { OnClick(); });
  // The first call stored the flag if it showed the hand, so this call after a tap finds 1 and
  // hides it.
  kivoButton->AddListener(this, [this] { UpdateTutorialHand(); });
  // Comes last, so an override finds the button registered and its listeners in place.
  Prepare(Feature().IsFeatureEnabled());
}

void BaseKivoFeatureSagaButton::OnDestroy() {
  // If a newer button has taken the entry, destroying this one must not remove it.
  if (KivoFeatureHubHelper::GetSagaButton(_type) == this) KivoFeatureHubHelper::UnregisterSagaButton(_type);
}

void BaseKivoFeatureSagaButton::UpdateButtonVisuals(bool isFeatureEnabled) {
  GetNode().SetActive(isFeatureEnabled);
  if (notificationIcon) notificationIcon->SetActive(Feature().ShouldShowNotification());
}

void BaseKivoFeatureSagaButton::UpdateTutorialHand() {
  if (!tutorialHand) return;
  const PersistedItem<int> everShown{EnumName(_type) + "_IsTutorialHandEverShown", 0};
  const bool shows = Feature().ShouldShowTutorialHand() && PersistenceManager::Get(everShown) == 0;
  tutorialHand->SetActive(shows);
  if (shows) PersistenceManager::Set(everShown, 1);
}

BaseKivoFeature& BaseKivoFeatureSagaButton::Feature() const { return KivoFeatureHubHelper::GetFeatureManager(_type); }

}  // namespace lark::features
