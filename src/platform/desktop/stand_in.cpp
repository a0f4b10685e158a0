#include "platform/desktop/stand_in.h"

#include "engine/core/error.h"

namespace lark::platform {

void ScriptKeys::RequireAllRead() const {
  for (const auto& item : _command.items()) Require(_read.contains(item.key()), "Unknown key \"{}\"", item.key());
}

}  // namespace lark::platform
