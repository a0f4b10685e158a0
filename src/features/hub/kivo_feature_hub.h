// Where to find each feature, and its button on the menu.
#pragma once

#include <memory>

#include "features/hub/base_kivo_feature.h"

namespace lark::features {

class BaseKivoFeatureSagaButton;

class KivoFeatureHub {
 public:
  // Start-up hook: makes every feature, early enough for them to hear that the last run was killed inside a level.
  static void Init();
  // Throws when its type has a feature already.
  static void Add(std::unique_ptr<BaseKivoFeature> feature);
};

class KivoFeatureHubHelper {
 public:
  // Throws for a type that has no feature.
  static BaseKivoFeature& GetFeatureManager(KivoFeature type);

  // Null outside the menu.
  static BaseKivoFeatureSagaButton* GetSagaButton(KivoFeature type);
  // Buttons call these themselves. A second button for one feature throws.
  static void RegisterSagaButton(BaseKivoFeatureSagaButton& button, KivoFeature type);
  static void UnregisterSagaButton(KivoFeature type);
};

}  // namespace lark::features
