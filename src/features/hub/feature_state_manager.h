#pragma once

#include <string>
#include <vector>

#include "framework/config/config_type.h"

namespace lark::features {

class BaseKivoFeature;

// The names make up configuration and preference keys. GoldenPass has keys but no feature.
enum class KivoFeature { FortuneWheel = 0, X2Multiplier = 1, GoldenPass = 2, MultiplierPlatform = 3 };

// ForceEnded is Disabled for a player who was in the feature when it was taken away.
enum class KivoFeatureState { Disabled = 0, Enabled = 1, ForceEnded = 2 };

// Works out a feature's state from its four configuration keys, the level and the clock.
class KivoFeatureStateManager {
 public:
  explicit KivoFeatureStateManager(BaseKivoFeature& feature) : _feature(feature) {}

  // As of the last refresh.
  KivoFeatureState State() const { return _state; }
  KivoFeatureState ProcessFeatureState();
  int GetOpenLevel() const;

 private:
  std::string Key(const char* suffix) const;
  bool IsWithinDates() const;

  BaseKivoFeature& _feature;
  KivoFeatureState _state = KivoFeatureState::Disabled;
};

struct EventConfigData {
  std::string name;
  ConfigType configType;
  std::string value;
};

class FeatureCreateHelper {
 public:
  // The lines that a new feature needs in the packed configuration: switched off, and without an end.
  static std::vector<EventConfigData> GetDefaultConfigAdditions(const std::string& eventName);
};

}  // namespace lark::features
