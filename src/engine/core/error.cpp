#include "engine/core/error.h"

#include <cstdio>

#include "engine/core/app_run.h"

namespace lark::inline engine {
namespace {

struct State {
  std::function<void(const std::exception&)> sink;
};

void Deliver(const std::exception& error) noexcept {
  try {
    if (AppRun::Exists() && RunState<State>().sink) return RunState<State>().sink(error);
  } catch (const std::exception& sinkError) {
    std::fprintf(stderr, "Error while reporting an error: %s\n", sinkError.what());
  }
  std::fprintf(stderr, "Error: %s\n", error.what());
}

}  // namespace

void SetErrorSink(std::function<void(const std::exception&)> sink) { RunState<State>().sink = std::move(sink); }

void ReportError(const std::exception_ptr& error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    Deliver(known);
  } catch (...) {
    Deliver(Error("Unknown error"));
  }
}

}  // namespace lark::inline engine
