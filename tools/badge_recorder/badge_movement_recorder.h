#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "features/league/screens/badge_movement.h"

namespace lark::tools {

// From the moment it is enabled, samples where the registered badges are for five seconds, and then writes their paths
// to a file that the participating screen can replay.
class BadgeMovementRecorder : public Component {
 public:
  static constexpr int kFrames = 300;

  explicit BadgeMovementRecorder(std::filesystem::path file) : _file(std::move(file)) {}

  // Registering a badge again forgets its samples.
  void RegisterBadge(Node& badge);

 private:
  void OnEnable() override { Start(Record()); }
  Task Record();
  void UpdateDict();
  void SaveDict() const;

  std::filesystem::path _file;
  std::vector<Ref<Node>> _badges;
  std::vector<features::BadgeMovementData> _paths;
};

// Drops badges into the participating screen's box, in the current app run, until their paths are in the file.
void RecordFallingBadges(int count, const std::filesystem::path& file);

}  // namespace lark::tools
