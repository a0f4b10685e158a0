#pragma once

#include <vector>

#include "platform/services.h"

namespace lark::platform {

// One entry is a single pulse. More are a waveform played once, which alternates off and on and starts with off.
struct Vibration {
  std::vector<int> milliseconds;
  // 0-255 for each entry, or -1 for the default; empty for a motor without amplitude control.
  std::vector<int> amplitudes = {};

  bool operator==(const Vibration&) const = default;
};

class VibratorService {
 public:
  virtual ~VibratorService() = default;

  virtual bool HasVibrator() const = 0;
  // The operating system's interface level; amplitudes need 26.
  virtual int ApiLevel() const = 0;
  virtual void Vibrate(const Vibration& vibration) = 0;
};

inline VibratorService& Vibrator() { return Services::Get<VibratorService>(); }

}  // namespace lark::platform
