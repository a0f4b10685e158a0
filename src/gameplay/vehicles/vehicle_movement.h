// Drives the Vehicle on its node along a route and tells it of its progress. It can record the pose of every frame, so
// that a crashed vehicle backs up exactly the way it came.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "gameplay/vehicles/drive_plan.h"

namespace lark::gameplay {

struct MoveOptions {
  bool isCrashPredicted = false;
  // Runs as the vehicle leaves the screen; for the post truck, at the end of the last stage's drive.
  Action onComplete;
  bool seperatedEnd = false;     // The survivor run's ad break ends the drive.
  bool ignoreFinalMove = false;  // The post truck drives off like any vehicle, and not to the next board.
};

class VehicleMovement : public Component {
 public:
  DriveStyle style;
  // The vehicle sets it at a tap. It lasts through a crash, until the vehicle is back.
  bool isMoving = false;

  const Route& GetRoute() const { return _route; }
  void SetRoute(Route route);

  void StartMove(const Route& route, MoveOptions options);
  // Ends the drive where the vehicle is now.
  void StopMove() { _drive.reset(); }
  // Forwards or backwards.
  bool IsDriving() const { return _drive || _playback.IsRunning(); }
  // The cells of the drive under way that the vehicle has not reached; none without a drive.
  std::span<const Coord> RemainingCoords() const;
  void AbortAndResetMovement(bool snapToInitialTransform);
  void Reset();

  void StartRecord();
  void StopRecordingIfAny() { _isRecording = false; }
  void ClearRecord() { _record.clear(); }
  // Plays the record backwards at double speed, and ends at the vehicle's initial pose.
  void GoBack(Action onComplete = {});
  void GoBackInstant(const Action& onComplete = {});
  // Keep a copy of the record for the revive of a stuck vehicle, and bring it back.
  void SetStopStuckRecordCache() { _stopRecord = _record; }
  void SetPlaybackCache() { _record = _stopRecord; }

  // Shows why the vehicle is stuck: it drives into what blocks it, over and over, without any contact.
  void PretendStuckCrashAnimation(float tintLeadTime, float perNodeDuration, float maxLoopDuration);
  void StopPretendStuckCrashAnimation();
  // Only the burst of such a crash, at the vehicle's nose.
  void TriggerPretendImpactNow() const;

 private:
  struct Drive;

  void Update() override;
  void OnDisable() override { Reset(); }
  Vehicle& GetVehicle() const;
  Vec3 ExitPoint(Vec3 from, Coord heading, const MoveOptions& options) const;
  void Advance(float seconds);
  void ReportTurns(Drive& drive);
  void ReportCells(Drive& drive);
  void Finish(const MoveOptions& options);
  Task Playback(Action onComplete);
  void EndPlayback(const Action& onComplete);

  Route _route;
  std::shared_ptr<Drive> _drive;
  std::vector<Pose> _record;
  std::vector<Pose> _stopRecord;
  bool _isRecording = false;
  Routine _playback;
  Tween _pretendCrashSeq;
};

// The burst of stars where two things meet.
void SpawnCrashEffect(Vec3 position, Quat rotation);

}  // namespace lark::gameplay
