// The driver's script language: one JSON object a line, each answered with one. docs/DRIVER.md lists the commands.
#pragma once

#include <string_view>

#include "engine/core/json.h"

namespace lark::tools {

class Driver;

// Never throws: a failure is {"ok": false, "error": "..."}.
Json RunCommand(Driver& driver, std::string_view line);

}  // namespace lark::tools
