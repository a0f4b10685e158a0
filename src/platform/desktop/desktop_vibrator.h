/*
 * Stands in for a phone's vibrator: nothing shakes, but requests go into a capped record that
 * Report returns as JSON.
 */
#pragma once

#include "platform/desktop/stand_in.h"
#include "platform/vibrator.h"

namespace lark::platform {

// Script: "present", "api_level".
class DesktopVibrator final : public VibratorService, public StandIn {
 public:
  bool HasVibrator() const override { return present; }
  int ApiLevel() const override { return apiLevel; }
  void Vibrate(const Vibration& vibration) override { Record(vibrations, vibration); }

  void Script(ScriptKeys& keys) override {
    // A key that the command lacks leaves its field as it was, so a script may change one without
    // the other.
    keys.Read("present", present);
    keys.Read("api_level", apiLevel);
  }
  Json Report() override {
    Json list = Json::array();
    for (const Vibration& each : vibrations) {
      list.push_back({{"milliseconds", each.milliseconds}, {"amplitudes", each.amplitudes}});
    }
    return {{"vibrations", list}};
  }

  bool present = true;
  int apiLevel = 34;
  std::vector<Vibration> vibrations;
};

}  // namespace lark::platform
