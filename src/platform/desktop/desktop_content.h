#pragma once

#include "platform/content/content_overrides.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

class DesktopContent final : public ContentOverrides, public StandIn {};

}  // namespace lark::platform
