// The game as a script sees it, in two forms that differ only in how they die. Both speak the driver's command language
// (docs/DRIVER.md) and keep their files from one death to the next.
#pragma once

#include <memory>

#include "engine/core/json.h"

namespace lark::test {

class KillableGame {
 public:
  // In this process. It dies between two frames, the same way for the same seed.
  static std::unique_ptr<KillableGame> InProcess(std::uint64_t seed);
  // A gridlark-drive of its own. It dies of SIGKILL, wherever in a frame or a write that finds it, and with it goes
  // whatever was scripted: configuration, content and clock.
  static std::unique_ptr<KillableGame> AsProcess(std::uint64_t seed);

  virtual ~KillableGame() = default;

  // Throws unless the answer is ok.
  Json Send(const Json& command);
  // Kills the game as it is about to do this. Answers whether it may have got any further.
  virtual bool KillAt(const Json& command) = 0;

 private:
  virtual Json Exchange(const std::string& line) = 0;
};

}  // namespace lark::test
