// Memory and frame-rate figures for the "scene_load" event, which the scene handler assembles, and the reports of
// low-memory warnings.
#pragma once

#include "framework/analytics/parameters.h"

namespace lark::inline framework {

class MemoryTracker {
 public:
  static void Init();  // start-up hook
  // The readings of now ("cur_...") and of the last scene unload ("prev_...", -1 before the first).
  static Parameters GetMemoryData();
};

class SceneMemoryTracker {
 public:
  static void Init();  // start-up hook
  // Sets "average_fps" and "minimum_fps" to those of the scene just left, or to -1.
  static void GetSceneMemoryData(Parameters& parameters);
};

}  // namespace lark::inline framework
