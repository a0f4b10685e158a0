/*
 * Throws the error behind an empty Ref, and gives app-wide work an owner kept in the run's state.
 */
#include "engine/core/object.h"

#include "engine/core/app_run.h"
#include "engine/core/error.h"

namespace lark::inline engine {
namespace {

struct AppLifetime : Object {};

}  // namespace

void detail::FailEmptyRef() { throw Error("An empty or destroyed reference was used"); }

Owner Owner::App() { return RunState<AppLifetime>(); }

}  // namespace lark::inline engine
