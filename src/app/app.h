// One launch of the whole game on a device. The window and the driver both host it: they queue input, step it and, if
// they like, draw it. Destroying it without Quit is a kill: no more of the game's code runs and nothing is flushed.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/app_run.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace lark::platform {
class Desktop;
}

namespace lark::app {

struct LaunchOptions {
  std::uint64_t seed = 1;
  Vec2 viewport{540, 1170};  // pixels
  // Runs inside the new app run, ahead of the start-up hooks: the host's chance to plug in or to listen.
  Action beforeStartUp;
};

class App {
 public:
  // Runs the start-up hooks. The first Step loads the first scene.
  App(platform::Desktop& desktop, const LaunchOptions& options);
  ~App();

  // When the game asks to quit, the run ends inside this call: test IsRunning before drawing.
  void Step(float seconds = kFrameSeconds);
  // Which of the coming frames is the next with work to do: 1 for the next one, Due::kNeverFrames when only input or a
  // message can bring some. A host may Skip the frames before it rather than step them: the game reads the same.
  std::int64_t FramesUntilDue(float seconds = kFrameSeconds) const;
  void Skip(std::int64_t frames, float seconds = kFrameSeconds);

  // Going to the background loses the focus and pauses; the host stops stepping until it comes back.
  void SetInBackground(bool inBackground);
  void SetFocus(bool focused);

  // Ends the run in order.
  void Quit();
  bool IsRunning() const { return _run.has_value(); }

 private:
  void End(bool killed);

  platform::Desktop& _desktop;
  std::optional<AppRun> _run;
};

}  // namespace lark::app
