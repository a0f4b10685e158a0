#pragma once

#include <functional>
#include <string>

namespace lark::inline engine {
class RectTransform;
}

namespace lark::services {

// Defines both templates of a warning from one picture, which `addPicture` draws into a square. The quit screen gets
// the picture alone, 300 units wide; the end-game offer gets it over the sentence, as wide as a pop-up's body and 600
// high.
void DefineWarningViews(const std::string& type, std::function<void(RectTransform&)> addPicture, std::string sentence);

// Start-up hook: the warnings that are one plain drawing.
void DefinePlainWarningViews();

}  // namespace lark::services
