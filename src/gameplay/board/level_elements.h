// Puts the road elements of a board into the scene. A new kind of element gets a row in one of the two tables in the
// source file. Special vehicles need none: they set themselves up in Vehicle::OnPlaced.
#pragma once

#include "gameplay/board/level_generation.h"

namespace lark::gameplay {

// First pass, once the roads are laid: what only stands there.
void PlaceFixedElements(LevelGenerationData& board);
// Second pass: what takes part in the play.
void PlacePlayElements(LevelGenerationData& board);
// Second pass, once the vehicles know their places.
void PlaceCarJumpers(LevelGenerationData& board);

}  // namespace lark::gameplay
