/*
 * Pairs vehicles with the stops they start on, and sets up the camera and the red flash that
 * present a stuck vehicle. Both displays are created once in OnCreate and left switched off.
 * Filming turns the camera's node on and off, while the picture is read through a shared texture,
 * and the flash is a clip that shows and hides its own image.
 */
#include "gameplay/elements/stop_manager.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/board/level_generation.h"
#include "gameplay/elements/stop.h"
#include "gameplay/models/palette.h"
#include "gameplay/stage/camera_target_follower.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

constexpr float kStartReach = 1;
constexpr glm::ivec2 kViewPixels{480, 320};
constexpr Vec3 kViewOffset{0, 18, -4.8f};
constexpr float kViewPitch = 75;
constexpr float kViewLag = 0.3f;

}  // namespace

void StopManager::ForceVehiclesEnterToStopForStart(LevelGenerationData& board) {
  for (const Ref<Stop>& stop : board.stops) {
    // Matches by distance between nodes, not by coordinate, and takes the first vehicle within
    // reach. A stop with none nearby stays free.
    const auto held = std::ranges::find_if(board.vehicles, [&](const Ref<Vehicle>& vehicle) {
      return glm::distance(vehicle->GetNode().Position(), stop->GetNode().Position()) <= kStartReach;
    });
    if (held == board.vehicles.end()) continue;
    // Passing true marks this as the start of the level, which skips the stuck check, the move
    // check and the sound.
    stop->GetStopCollider().VehicleEnter(**held, true);
    (*held)->SetBeforeStuck();
  }
}

void StopManager::OnCreate() {
  SceneSingleton::OnCreate();
  GetNode().AddChild("StuckCamera", [&](Node& node) {
    node.SetLocalEuler({kViewPitch, 0, 0}).Add<Camera>().target =
        std::make_shared<Texture>(Texture{.width = kViewPixels.x, .height = kViewPixels.y});
    _stopStuckFollower = &node.Add<CameraTargetFollower>();
    _stopStuckFollower->offset = kViewOffset;
    _stopStuckFollower->offsetFrame = CameraTargetFollower::OffsetFrame::World;
    _stopStuckFollower->positionDamping = kViewLag;
    // The camera starts switched off, and FilmStuckVehicle wakes it once it has a target.
    node.SetActive(false);
  });

  Canvas& canvas = AddCanvas(GetNode(), "StuckFlash", SortingLayer::Collect);
  // The canvas covers the screen, so it must let taps through to whatever lies below.
  canvas.receivesTouches = false;
  Image& tint = AddImage(canvas, "shapes/vignette", Stretch(), palette::kRed.WithAlpha(0));
  _flash = &GetNode().Add<Animator>();
  // The alpha peaks at 0.6 after 0.08 seconds and is back at 0 at 0.6 seconds, just as the image
  // is hidden.
  _flash->Add("Flash").Show(tint, {{0, true}, {0.6f, false}}).Fade(tint, {{0, 0}, {0.08f, 0.6f}, {0.6f, 0}});
  tint.GetNode().SetActive(false);
}

void StopManager::FilmStuckVehicle(Vehicle& vehicle) {
  _stopStuckFollower->target = vehicle.GetNode();
  _stopStuckFollower->GetNode().SetActive(true);
  // Follows the new target and the activation, so that filming starts on the vehicle. Without the
  // snap, the damping would make the camera glide over from its last place.
  _stopStuckFollower->SnapToTarget(true);
}

void StopManager::StopFilming() { _stopStuckFollower->GetNode().SetActive(false); }

std::shared_ptr<const Texture> StopManager::StuckView() const {
  return _stopStuckFollower->GetNode().Get<Camera>().target;
}

void StopManager::FlashScreen() {
  if (ScreenManager::OpenScreens().size() <= 1) _flash->Play("Flash");  // Not over a shop that the offer has opened.
}

}  // namespace lark::gameplay
