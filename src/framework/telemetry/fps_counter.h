#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace lark::inline framework {

// Both are 0 until time has passed.
struct FpsData {
  int averageFps = 0;
  int minimumFps = 0;
};

// Measures the frame rate from its construction on: over a scene, or over one showing of a screen.
class FpsCounter : public Object {
 public:
  FpsCounter();

  void Stop();
  FpsData Data() const;

 private:
  Task WatchFrames();

  double _startTime;
  std::int64_t _startFrame;
  float _maxFrameTime = 0;
  Routine _routine;
};

}  // namespace lark::inline framework
