// Places the game scene's virtual camera so that the whole board shows between the displays above and below it. It
// searches the camera's z and field of view in small steps, within one frame and by its own projection. The levels of
// some folders were made for an older fixed rule and keep it.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "gameplay/board/level_generation.h"

namespace lark::gameplay {

class LevelCameraPositionHandler : public LevelGeneration {
 public:
  // The game scene's camera looks down at this angle, in degrees about x.
  static constexpr float kCameraPitch = 80;
  // The safe rectangle, in viewport coordinates.
  static constexpr Vec2 kViewportBottomLeft{0.04f, 0.23f};
  static constexpr Vec2 kViewportTopRight{0.96f, 0.85f};

  // What chooses between the fit and the fixed rule.
  struct LevelFacts {
    int folder = 0;
    int index = 0;
    int realIndex = 0;
    bool isSurvivorRun = false;
    bool introducesBombOrJumper = false;
  };

  using LevelGeneration::LevelGeneration;

  // Takes the rotation and the aspect from the main camera.
  void Init(VirtualCamera& vcamera, const Camera& camera);
  // The view widens while the board is too wide or too tall for the safe rectangle, and otherwise the camera only
  // moves. With `isSecondIteration` the view also widens on the steps that move the camera.
  void HandleCameraPosition(VirtualCamera& vcamera, int levelFolder, bool isSecondIteration = false);
  static bool ShouldUseOldSystem(const LevelFacts& level);
  // Fits the board as the game does, for a screen of this aspect and with no scene, and answers the shares of the
  // screen's width and height that the board's cells then take up; the width is that of the nearer, wider, edge.
  Vec2 FittedShare(float aspect);
  // Where a point of the board, counted in cells, falls on the screen that FittedShare fitted: 0 to 1 across and up.
  Vec2 FittedPoint(Vec2 cell) const { return Project(_data.GetSpawnPos(cell.x, cell.y)); }

  // Sets CoinSize from the field of view that was found.
  void SetScreenLeftOffsets() const;
  // What the pooled particle effects scale themselves by; 0 until it is first set.
  static float CoinSize();

 private:
  enum class Misfit { None, TooWide, TooLow, TooHigh };

  void HandleCameraPositionOld(VirtualCamera& vcamera) const;
  void Search(bool isSecondIteration);
  // False when it gave up because the board kept swinging between too low and too high.
  bool Fit(bool widenAlways);
  void IterateZAlignment();
  Misfit Judge() const;
  bool IsTallerThanTheRectangle() const;
  Vec2 Project(Vec3 worldPoint) const;
  Vec3 BottomLeft() const;
  Vec3 TopRight() const;

  // The candidate camera.
  Vec3 _position{0};
  Quat _rotation{1, 0, 0, 0};
  float _fieldOfView = 40;
  float _aspect = 1;
};

}  // namespace lark::gameplay
