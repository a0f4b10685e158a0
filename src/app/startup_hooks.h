// The ordered lists of every module's start-up hook.
#pragma once

namespace lark::app {

void RunHooksBeforeFirstScene();
void RunHooksAfterFirstScene();

}  // namespace lark::app
