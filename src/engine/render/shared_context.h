// Work that the renderer can hand to another thread.
#pragma once

#include <functional>
#include <future>

namespace lark::inline engine {

// Runs `work` on a thread of its own, in a graphics context that shares its objects with the current one. The answer
// becomes true once the work is done and what it made can be used from the current context, or false at once when
// there is no such context, and the caller then does the work itself. The work is dropped as soon as it has run or
// cannot.
using OnSharedContext = std::function<std::future<bool>(std::function<void()> work)>;

// The answer where there is no such context.
inline std::future<bool> NoSharedContext() {
  std::promise<bool> none;
  none.set_value(false);
  return none.get_future();
}

}  // namespace lark::inline engine
