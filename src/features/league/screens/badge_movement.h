#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

// Recorded paths of falling badges, around the middle of their box. tools/badge_recorder writes the packed file.
namespace lark::features {

inline constexpr const char* kBadgeMovementAsset = "data/BadgeMovementData.json";
inline constexpr int kFramesPerBadgePose = 3;

struct BadgePose {
  Vec3 position;
  Quat rotation;
};
using BadgeMovementData = std::vector<BadgePose>;

std::string SerializeBadgeMovements(const std::vector<BadgeMovementData>& badges);
std::vector<BadgeMovementData> ParseBadgeMovements(const std::string& text);

}  // namespace lark::features
