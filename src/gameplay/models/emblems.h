// Where a colour carries a rule, a shape carries it too. These are the pairs, for roundabout exits and their cars and
// for the presses that belong together.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/mesh_builder.h"

namespace lark::gameplay {

inline constexpr int kEmblemCount = 6;

// An index past the last emblem starts over.
Color EmblemColor(int index);
// The shape alone, lying flat and about a unit in radius.
const MeshPtr& EmblemMesh(int index);
// The emblem of "red", "purple", "blue" or "pink".
std::optional<int> FindEmblem(std::string_view color);

}  // namespace lark::gameplay
