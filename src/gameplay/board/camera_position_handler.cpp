/*
 * Fits the board into the safe rectangle by trial. CurrentLevel gathers the facts that choose
 * between the fixed rule and the search; the search calls Fit until it settles, then centres the
 * board along z. Judge and Project test the candidate held in _position, _rotation, _fieldOfView
 * and _aspect, and only the end result is copied to the virtual camera. Init, or FittedShare on
 * its own, has to set the rotation and the aspect before anything is projected.
 */
#include "gameplay/board/camera_position_handler.h"

#include "engine/core/app_run.h"
#include "engine/scene/node.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"

namespace lark::gameplay {
namespace {

constexpr float kInitialFov = 40;
constexpr float kMaxFov = 90;
constexpr float kFovIncrement = 0.1f;
constexpr float kZIncrement = 0.1f;
constexpr int kMaxIterations = 1000;
constexpr int kSwingsBeforeRestart = 11;
constexpr float kCentredWithin = 0.01f;
constexpr Vec3 kStartOffset{0, 100, -14.06f};
// The fixed rule was tuned for a board of this many rows.
constexpr int kRefGridHeight = 17;

struct State {
  float coinSize = 0;
};

bool IsSurvivorRun() { return GameControllerData::GetActiveGameType() == GameType::SurvivorMode; }

LevelCameraPositionHandler::LevelFacts CurrentLevel(int folder) {
  const int index = LevelHelper::GetLevelIndex();
  const auto introduces = [index](const ElementOpenLevel& entry) {
    return entry.level == index && (entry.element == Element::BombTruck || entry.element == Element::CarJumper);
  };
  if (!LevelAddressableHelper::HasLevelsData()) return {folder, index, index, IsSurvivorRun()};
  return {folder, index, LevelHelper::GetRealLevelIndex(index), IsSurvivorRun(),
          std::ranges::any_of(LevelAddressableHelper::LevelsData().elementOpenLevels, introduces)};
}

}  // namespace

void LevelCameraPositionHandler::Init(VirtualCamera& vcamera, const Camera& camera) {
  vcamera.fieldOfView = _fieldOfView = kInitialFov;
  _rotation = camera.GetNode().Rotation();
  _aspect = camera.Aspect();
}

void LevelCameraPositionHandler::HandleCameraPosition(VirtualCamera& vcamera, int levelFolder, bool isSecondIteration) {
  if (ShouldUseOldSystem(CurrentLevel(levelFolder))) return HandleCameraPositionOld(vcamera);
  // The search only widens, starting from the view that Init or an earlier search left, so a
  // second call never narrows it.
  Search(isSecondIteration);
  vcamera.GetNode().SetPosition(_position);
  vcamera.fieldOfView = _fieldOfView;
}

void LevelCameraPositionHandler::Search(bool isSecondIteration) {
  // Each new try starts from the view that the last one reached, and widens it, so this ends at the widest view.
  while (!Fit(isSecondIteration) && _fieldOfView < kMaxFov) isSecondIteration = true;
  IterateZAlignment();
}

Vec2 LevelCameraPositionHandler::FittedShare(float aspect) {
  _rotation = FromEuler({kCameraPitch, 0, 0});
  _aspect = aspect;
  _fieldOfView = kInitialFov;
  Search(false);
  // Half a cell beyond the centres gives the board's outer edges: 10 columns reach from -0.5 to
  // 9.5.
  const float right = _data.grid.Width() - 0.5f, top = _data.grid.Height() - 0.5f;
  const Vec2 nearLeft = Project(_data.GetSpawnPos(-0.5f, -0.5f)), nearRight = Project(_data.GetSpawnPos(right, -0.5f));
  const Vec2 farLeft = Project(_data.GetSpawnPos(-0.5f, top));
  return {nearRight.x - nearLeft.x, farLeft.y - nearLeft.y};
}

bool LevelCameraPositionHandler::ShouldUseOldSystem(const LevelFacts& level) {
  switch (level.folder) {
    case 99:
      return false;
    case 1:
      return level.index <= 401;
    case 10:
      // Levels 103 to 125 are fitted, as are those from 402 on; 102 and 126 keep the fixed rule.
      return level.index <= 401 && (level.index < 103 || level.index > 125);
    case 4:
      return level.isSurvivorRun || level.realIndex < 402;
    case 7:
    case 8:
      return level.isSurvivorRun || level.realIndex > 150 || level.introducesBombOrJumper;
    case 9:
      return level.isSurvivorRun || level.introducesBombOrJumper;
    default:
      return true;
  }
}

void LevelCameraPositionHandler::SetScreenLeftOffsets() const {
  // A view of 56 degrees lies halfway and gives 0.875.
  RunState<State>().coinSize = Lerp(0.75f, 1.0f, InverseLerp(41, 71, _fieldOfView));
}

float LevelCameraPositionHandler::CoinSize() { return RunState<State>().coinSize; }

void LevelCameraPositionHandler::HandleCameraPositionOld(VirtualCamera& vcamera) const {
  if (IsSurvivorRun()) {
    vcamera.fieldOfView = 75;
    return;
  }
  // Thirteen rows are 4 short, so the shortfall is 9, z becomes 5 and the view 61 degrees; a board
  // of more than 17 rows gets a negative shortfall and a wider view.
  const float shortfall = 2.25f * (kRefGridHeight - _data.grid.Height());
  vcamera.GetNode().SetEuler({80, 0, 0}).SetPosition({(BottomLeft().x + TopRight().x) / 2, 75, 14 - shortfall});
  vcamera.fieldOfView = 70 - shortfall;
}

bool LevelCameraPositionHandler::Fit(bool widenAlways) {
  // Each try begins again above the board's centre and keeps only the field of view.
  _position = (BottomLeft() + TopRight()) * Vec3(0.5f, 0, 0.5f) + kStartOffset;
  Misfit last = Misfit::None;
  int swings = 0;
  for (int step = 0; step < kMaxIterations; ++step) {
    const Misfit misfit = Judge();
    if (misfit == Misfit::None) break;
    const bool isMovedPast =
        (misfit == Misfit::TooLow && last == Misfit::TooHigh) || (misfit == Misfit::TooHigh && last == Misfit::TooLow);
    // A steady misfit makes this go 1, 0, 1, 0, while a different one at each step counts up, so
    // it takes a run of alternation to reach the limit.
    swings = swings > 0 && misfit == last ? 0 : swings + 1;
    last = misfit;
    if (swings == kSwingsBeforeRestart) return false;

    // Moving cannot bring a board that is taller than the rectangle into it, nor one that it has just moved past.
    const bool isTooTall = misfit != Misfit::TooWide && (IsTallerThanTheRectangle() || isMovedPast);
    if (misfit == Misfit::TooWide || isTooTall || widenAlways) {
      _fieldOfView = std::min(_fieldOfView + kFovIncrement, kMaxFov);
    }
    // Moving the camera to a smaller z lifts the board on the screen, which helps a board that is
    // too low.
    if (misfit != Misfit::TooWide) _position.z += misfit == Misfit::TooLow ? -kZIncrement : kZIncrement;
  }
  // Running out of steps also ends here, so true does not prove that the board fits.
  return true;
}

void LevelCameraPositionHandler::IterateZAlignment() {
  for (int step = 0; step < kMaxIterations; ++step) {
    // These are the gaps left in the safe rectangle above and below the board; the loop evens them
    // out until they differ by less than 0.01 of the screen's height.
    const float top = kViewportTopRight.y - Project(TopRight()).y;
    const float bottom = Project(BottomLeft()).y - kViewportBottomLeft.y;
    if (std::abs(top - bottom) < kCentredWithin) return;
    _position.z += top > bottom ? -kZIncrement : kZIncrement;
    if (Judge() != Misfit::None) return;
  }
}

// Only the centres of the first and the last cell are judged.
LevelCameraPositionHandler::Misfit LevelCameraPositionHandler::Judge() const {
  const Vec2 bottomLeft = Project(BottomLeft()), topRight = Project(TopRight());
  if (bottomLeft.x < kViewportBottomLeft.x || topRight.x > kViewportTopRight.x) return Misfit::TooWide;
  if (bottomLeft.y < kViewportBottomLeft.y) return Misfit::TooLow;
  return topRight.y > kViewportTopRight.y ? Misfit::TooHigh : Misfit::None;
}

bool LevelCameraPositionHandler::IsTallerThanTheRectangle() const {
  return Project(TopRight()).y - Project(BottomLeft()).y > kViewportTopRight.y - kViewportBottomLeft.y;
}

Vec2 LevelCameraPositionHandler::Project(Vec3 worldPoint) const {
  const Vec3 local = glm::inverse(_rotation) * (worldPoint - _position);
  // A point level with the camera or behind it would divide by zero or come out mirrored, so it is
  // put off the screen.
  if (local.z <= 0.01f) return Vec2(-1);
  // Half the height seen at this depth: at 90 degrees and depth 100 it is 100, so a point 50 up
  // lands at 0.75.
  const float halfHeight = local.z * std::tan(glm::radians(_fieldOfView) / 2);
  return {(local.x / (halfHeight * _aspect) + 1) / 2, (local.y / halfHeight + 1) / 2};
}

Vec3 LevelCameraPositionHandler::BottomLeft() const { return _data.GetSpawnPos(Coord{0, 0}); }

Vec3 LevelCameraPositionHandler::TopRight() const {
  return _data.GetSpawnPos(Coord{_data.grid.Width() - 1, _data.grid.Height() - 1});
}

}  // namespace lark::gameplay
