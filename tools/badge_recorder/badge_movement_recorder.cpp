/*
 * Drops badges one after another into a box and writes down the path of each. RecordFallingBadges
 * registers the badges and steps the frames, while Record, a coroutine started on enabling, takes
 * its samples during those frames and saves at the end.
 */
#include "tools/badge_recorder/badge_movement_recorder.h"

#include "engine/frame.h"
#include "engine/scene/scene.h"
#include "features/league/screens/badge_participating.h"
#include "features/league/screens/badge_pit.h"

namespace lark::tools {

using features::BadgeParticipating;

void BadgeMovementRecorder::RegisterBadge(Node& badge) {
  // For a new badge the search ends at the end, so its index equals the size and it is appended.
  const std::size_t index = std::ranges::find(_badges, Ref(badge)) - _badges.begin();
  if (index == _badges.size()) _badges.emplace_back(badge);
  _paths.resize(_badges.size());
  _paths[index].clear();
}

Task BadgeMovementRecorder::Record() {
  for (int frame = 0; frame < kFrames; frame += features::kFramesPerBadgePose) {
    co_await WaitFrames(features::kFramesPerBadgePose);
    UpdateDict();
  }
  SaveDict();
}

void BadgeMovementRecorder::UpdateDict() {
  for (std::size_t i = 0; i < _badges.size(); ++i)
    _paths[i].push_back({_badges[i]->Position(), _badges[i]->Rotation()});
}

void BadgeMovementRecorder::SaveDict() const {
  std::ofstream out(_file);
  // std::endl flushes inside the check, so text that could not reach the file fails here too.
  Require(static_cast<bool>(out << features::SerializeBadgeMovements(_paths) << std::endl), "Cannot write {}",
          _file.string());
}

void RecordFallingBadges(int count, const std::filesystem::path& file) {
  constexpr int kFramesPerDrop = 8;
  Node& box = AddRect(Scene::Root(), "Box", {.size = BadgeParticipating::kBoxSize}).GetNode();
  auto& pit = box.Add<features::BadgePit>();
  auto& recorder = box.Add<BadgeMovementRecorder>(file);
  // All are there from the first sample, so that the paths keep step; each waits out of sight for its turn.
  for (int i = 0; i < count; ++i) {
    recorder.RegisterBadge(box.AddChild("Badge").SetLocalPosition(kUp * BadgeParticipating::kBoxSize.y));
  }
  // The file is written only after the recorder's waits add up to kFrames, so fewer steps would
  // leave it unwritten.
  for (int frame = 0; frame <= BadgeMovementRecorder::kFrames; ++frame) {
    const int next = frame / kFramesPerDrop;
    // Badge 0 drops at frame 0, badge 1 at frame 8, and the last of ten at frame 72.
    if (frame % kFramesPerDrop == 0 && next < count) pit.Drop(box.Child(next), BadgeParticipating::kBadgeRadius);
    StepFrame();
  }
}

}  // namespace lark::tools
