#pragma once

namespace lark::app {

// Tells the engine the three scenes and the templates that are asked for by name.
void DefineScenesAndTemplates();

}  // namespace lark::app
