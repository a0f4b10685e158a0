/*
 * Turns recorded badge paths into JSON text and back. Each badge is written as two parallel lists,
 * positions and rotations, and the reader pairs them again by index, so the key names and the
 * order of entries must match in both functions.
 */
#include "features/league/screens/badge_movement.h"

#include "engine/core/json.h"

namespace lark::features {
namespace {

// Finer than shows on any screen, at a third of the file's size.
double Rounded(float value) { return std::round(value * 1000.0) / 1000; }

Json ToJson(const auto& xyz) { return {{"x", Rounded(xyz.x)}, {"y", Rounded(xyz.y)}, {"z", Rounded(xyz.z)}}; }

Vec3 ToVec3(const Json& json) {
  return {json.at("x").get<float>(), json.at("y").get<float>(), json.at("z").get<float>()};
}

}  // namespace

std::string SerializeBadgeMovements(const std::vector<BadgeMovementData>& badges) {
  Json list = Json::array();
  for (const BadgeMovementData& path : badges) {
    Json positions = Json::array(), rotations = Json::array();
    for (const BadgePose& pose : path) {
      positions.push_back(ToJson(pose.position));
      // ToJson writes no more than x, y and z, so the quaternion's w is added to the entry just
      // appended.
      rotations.emplace_back(ToJson(pose.rotation))["w"] = Rounded(pose.rotation.w);
    }
    list.push_back({{"position", positions}, {"rotation", rotations}});
  }
  return Json{{"badgeMovementData", list}}.dump();
}

std::vector<BadgeMovementData> ParseBadgeMovements(const std::string& text) {
  const Json file = Json::parse(text);
  std::vector<BadgeMovementData> badges;
  for (const Json& badge : file.at("badgeMovementData")) {
    BadgeMovementData& path = badges.emplace_back();
    for (const Json& position : badge.at("position")) {
      // path.size() is the index of the pose being read: with two poses stored, the third position
      // takes rotation 2.
      const Json& rotation = badge.at("rotation").at(path.size());
      path.push_back({ToVec3(position), Quat(rotation.at("w").get<float>(), ToVec3(rotation))});
    }
  }
  return badges;
}

}  // namespace lark::features
