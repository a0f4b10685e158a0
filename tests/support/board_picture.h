// Tests draw their boards in the notation of the hand-made levels.
#pragma once

#include "tools/levels/board_picture.h"

namespace lark::test {

using tools::LevelFromPicture;

}  // namespace lark::test
