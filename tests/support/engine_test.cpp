/*
 * Starts and steps a bare engine run, collects its errors, and fails the test for those that
 * TakeErrors has not moved out by the end.
 */
#include "support/engine_test.h"

#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/frame.h"

namespace lark::test {

EngineTest::EngineTest() { Relaunch(); }

EngineTest::~EngineTest() {
  // Ends the run first, so errors raised while it closes are reported too.
  _run.reset();
  for (const std::string& error : _errors) ADD_FAILURE() << "Unexpected error: " << error;
}

void EngineTest::Relaunch() {
  _run.emplace();
  SetErrorSink([this](const std::exception& error) { _errors.emplace_back(error.what()); });
}

void EngineTest::Step(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) StepFrame(frameSeconds);
}

void EngineTest::StepSeconds(float seconds) { Step(RoundToInt(seconds / kFrameSeconds)); }

std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(_errors, {}); }

}  // namespace lark::test
