// Connects the rules of a level to the features that they report on and that add to a level's budget.
#pragma once

namespace lark::gameplay {

// Start-up hook.
void ConnectRulesToFeatures();

}  // namespace lark::gameplay
