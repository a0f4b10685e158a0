// What level play needs of the survivor run: two boards, played one after the other against the clock. The run
// installs its own adapter in its game scene. The defaults leave the two boards to be played as they stand.
#pragma once

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "framework/levels/level_outcome.h"

namespace lark::inline engine {
class Node;
}

namespace lark::gameplay {

class SurvivorAdapter : public Object {
 public:
  static constexpr int kLastStage = 2;

  struct Stage {
    std::string address;  // Of its level file, among the level loader's custom texts.
    std::optional<int> moveCount;
  };

  // Whether the level in play is a survivor run.
  static bool IsRunning();
  // The installed adapter for as long as that lives, else the default.
  static SurvivorAdapter& Get();
  static void Install(SurvivorAdapter& adapter);
  // Whether an adapter is installed and still lives.
  static bool IsInstalled();

  virtual Stage GetStage(int boardIndex) const;
  virtual int ActiveStage() const { return 1; }  // From 1.
  virtual Node& PostTruckParent() const;

  virtual bool InputEnabled() const { return true; }
  virtual bool CanMove() const { return true; }
  // Whether the post truck's next drive ends in an ad break.
  virtual bool ShouldShowAd() const { return false; }

  virtual void StartGame() {}
  // The run shows the moves in place of the HUD.
  virtual void UpdateMoveText(const std::string&) {}
  // A board has come on screen: its stage event and tutorials are due. A second later the clock may run.
  virtual void OnStageShown() {}
  virtual void ResumeAfterLevelShown() {}
  virtual void SendStageFailEvent(LevelFailReason) {}
  virtual void PlayPreAdMoveAnimation(const Action& onComplete) { Call(onComplete); }
  // Opens the gift that a run brings during a tournament.
  virtual void ShowCargoGiftBox(const Action& onCompleted) { onCompleted(); }
  virtual void LoadGameScene();
  virtual void LoadMenuScene();

  // ---- The post truck sets off ----

  virtual void OnPostTruckClick() {}
  virtual void SendStageSuccessEvent() {}
  // For the next board, which the run now makes the active one and playable.
  virtual void OnLevelEnd() {}
  virtual void StartCameraFollow(Node& /*truck*/, float /*duration*/, bool /*dividedFollow*/) {}
  virtual void PlayProgressPointAnimation(int /*index*/) {}
  // On the last drive: the camera before it starts, then the pause, the hidden settings button and the stage event of a
  // win, and the celebration at its end.
  virtual void ActivateFollow5() {}
  virtual void OnRunWon() {}
  virtual void PlayCompleteAnimations(bool /*isFirst*/) {}
};

}  // namespace lark::gameplay
