// The two editors of the profile: one for the name, one for the pictures.
#pragma once

#include "engine/ui/rect_transform.h"

namespace lark::services {

// The field "Name" with its pencil, "EditName". The name is stored when an edit ends.
RectTransform& NamePanel(UiParent parent, const Place& place);

// The tabs "Avatars" and "Frames" over their grids of "Avatar0"... and "Frame0"...; a tap equips.
RectTransform& AvatarSelectionPanel(UiParent parent);

}  // namespace lark::services
