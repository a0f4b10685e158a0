#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/app_run.h"
#include "engine/core/time.h"

namespace lark::test {

// A bare app run with no platform or game. An error that the test does not take fails it.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void Relaunch();
  static void Step(int frames = 1, float frameSeconds = kFrameSeconds);
  static void StepSeconds(float seconds);
  std::vector<std::string> TakeErrors();

 private:
  std::vector<std::string> _errors;
  std::optional<AppRun> _run;
};

}  // namespace lark::test
