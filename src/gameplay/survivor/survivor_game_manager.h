// Directs a survivor game scene around its two boards: holds touches until the opening has played, moves the camera
// between the boards and along with the post truck, hands the run from the first stage to the second, and plays the
// finish before the level is won. It is the run's side of the level rules' SurvivorAdapter.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "gameplay/rules/survivor_adapter.h"

namespace lark::inline engine {
class Animator;
class VirtualCamera;
}  // namespace lark::inline engine

namespace lark::gameplay {

class PostTruck;

class SurvivorGameManager final : public Component {
 public:
  static constexpr int kSurvivorStageCount = 2;
  static constexpr int kSurvivorLevelFinishIndex = 3;
  static constexpr float kCompleteCameraSeconds = 3;
  static constexpr float kCompleteSuccessSeconds = 6;

  enum class CameraType { Normal = 0, Follow = 1, FollowAdBreak = 2, Follow5 = 3 };

  // In the game scene of every game type; it acts in the survivor one only.
  static void Build(Node& root);
  static SurvivorGameManager* Instance();
  // Touches reach the board only once the opening allows them.
  static bool& InputEnabled();
  // Whether this scene is a survivor run that the director leads, and not one that a test has put in place.
  static bool IsDirecting();

  void StartGame();
  void UpdateCameraPosition();
  void OnOpenAnimationEnd();
  void OnLevelEnd();
  void StartCameraFollow(Node& truck, float duration, bool dividedFollow);
  void ActivateFollow5();
  void PlayCompleteAnimations(bool isFirst);
  void LevelSuccess();
  void SetActiveCamera(CameraType type);
  void PlayPreAdMoveAnimation(const Action& onComplete);
  int GetBarrierHitCount() const;
  std::string GetTruckRemoveDuration() const;

  // The opening's end.
  void EnableInput() { InputEnabled() = true; }
  void OnStartAnimEnd();
  void PlaySwipeSound();

  // Called by the finish's clips.
  void OnHalfAnimationEnd();
  void PlayVehicleAnimation(const std::string& name);
  void PlayHouseAnimation();
  void PlayDropSound();
  void PlayCompleteAudio();
  void PlayCompletSFX();

 private:
  void OnCreate() override;
  void LateUpdate() override;
  PostTruck* ActivePostTruck() const;
  VirtualCamera& Camera(CameraType type) const;
  void AddFinishClips(PostTruck& truck, Node* postOffice);

  VirtualCamera* _followCamera = nullptr;
  VirtualCamera* _followCamera5 = nullptr;
  Animator* _halfRewardAnimator = nullptr;
  Ref<Node> _followed;
  Vec3 _fittedShot{0};
  int _swipeIndex = 0;
  std::unique_ptr<SurvivorAdapter> _adapter;
};

}  // namespace lark::gameplay
