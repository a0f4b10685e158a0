#pragma once

#include "platform/temp_folder.h"

namespace lark::test {
using platform::TempFolder;
}
