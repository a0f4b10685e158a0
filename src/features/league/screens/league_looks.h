#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "kit/views.h"

namespace lark::features {

// How one competition presents itself, wherever it shows.
struct LeagueLook {
  std::string title;  // "Starter Tournament", "Bronze League"
  Sprite trophy;      // What the player collects in it.
  Sprite badge;       // Its emblem.
  kit::Tone tone;     // Of its frames.

  // See NormalizedLeagueIndex.
  static LeagueLook Of(int normalizedIndex);
  static LeagueLook Current();
};

}  // namespace lark::features
