/*
 * Builds the platform's intro and info pop-ups and ties their closing to the menu flow. The info
 * screen draws its ladder afresh from the current streak whenever it is prepared, while the intro
 * shows one of two texts built in advance. Closing the intro records it as shown and then asks the
 * wheel to appear. The flow goes on when the wheel reports back, or at once if no wheel has
 * registered.
 */
#include "features/multiplier_platform/platform_screens.h"

#include <fmt/format.h>

#include "features/multiplier_platform/multiplier_platform_flow_item.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using Helper = MultiplierPlatformHelper;

constexpr const char* kTitle = "Multiplier Platform";
constexpr const char* kPicture = "multiplier_platform/platform";
constexpr Vec2 kPictureSize{760, 515};
constexpr Vec2 kStepSize{196, 150};

void SetActive(const std::vector<Node*>& objects, bool active) {
  for (Node* node : objects) node->SetActive(active);
}

}  // namespace

// Colours follow the stage number, not the position in the list. With currentStage 3, stages 1 and
// 2 are blue, 3 is gold and the later ones are white with ink figures; with 0 no step is coloured.
void AddStageLadder(UiParent parent, int currentStage) {
  Layout& grid = AddGrid(parent, 4, {.spacing = 14});
  for (const MultiplierPlatformRewardData& record : Helper::TryGetAllStreakRewards()) {
    const bool isCurrent = record.stage == currentStage;
    const bool isReached = record.stage <= currentStage;
    const kit::Tone tone = isCurrent ? kit::Tone::Gold : isReached ? kit::Tone::Blue : kit::Tone::White;
    kit::PlateView& step = kit::Plate(grid, tone, {.size = kStepSize});
    // The figure moves up by 18 to leave room for the line of extra moves. A step whose move is 0
    // or less has no such line and keeps its figure in the middle.
    AddText(step, fmt::format("x{}", record.multiplier), kit::Outlined(66, isReached ? tone : kit::Tone::Ink),
            {.at = {0, record.move > 0 ? 18.0f : 0.0f}, .size = {170, 80}});
    if (record.move > 0) {
      AddText(step, fmt::format("+{} {}", record.move, record.move == 1 ? "move" : "moves"), kit::Plain(32, kit::kInk),
              {.at = {0, -42}, .size = {176, 40}});
    }
  }
}

// ---- The intro ----

void MultiplierPlatformIntroScreen::Build(Node& root) {
  kit::PopupView& popup = kit::Popup(root, kTitle, Closer("exit"), {.tone = kit::Tone::Purple});
  kit::Bob(AddImage(popup.body, kPicture, {.size = kPictureSize}), 8);
  // Both texts are built here and their nodes kept, so that PrepareOnce can show one and hide the
  // other.
  _newObjects.push_back(&kit::Paragraph(popup.body,
                                        "Win levels in a row to climb the platform! Every stage multiplies "
                                        "your trophies and some give extra moves.")
                             .GetNode());
  _reworkObjects.push_back(&kit::Paragraph(popup.body,
                                           "Your win streak is now the Multiplier Platform! Climb a stage "
                                           "with every win for more trophies and extra moves.")
                                .GetNode());
  Text& warning = kit::Caption(popup.body, "Lose or quit a level and you fall back to the first stage.");
  warning.SetColor(kit::PaletteOf(kit::Tone::Red).lip);
  Layout& buttons = kit::Row(popup.body, {.spacing = 28});
  kit::RoundButton(buttons, "Info", "glyphs/info", kit::Tone::Blue,
                   Bind(&MultiplierPlatformIntroScreen::OnClickInfoButton), {.size = Vec2(140)});
  kit::Button(buttons, "Continue", kit::Tone::Green, Closer("claim"), {.place = {.size = {600, 0}}});
}

void MultiplierPlatformIntroScreen::PrepareOnce() {
  // The comparison is strict: with an opening level of 20, level index 19 gets the newcomers' text
  // and 20 the other one.
  const bool isNewcomer = LevelHelper::GetLevelIndex() < ConfigSystem::GetInt(ConfigKeys::WinStreakMultiplierOpenLevel);
  SetActive(_newObjects, isNewcomer);
  SetActive(_reworkObjects, !isNewcomer);
}

void MultiplierPlatformIntroScreen::OnClickInfoButton() {
  AudioManager::PlayAudio(AudioType::Button);
  HapticManager::Play(HapticType::Medium_Intensity);
  ScreenManager::ShowScreen(ScreenType::MultiplierPlatformInfoScreen, OnCompleteScreenParameters{});
}

void MultiplierPlatformIntroScreen::HideScreen(std::string_view source) {
  OnCompleteScreen::HideScreen(source);
  // Recorded before the wheel starts to appear, so an animation that is cut short does not undo
  // it.
  Helper::SetIntroScreenShown(true);
  const Action done = Bind(&MultiplierPlatformIntroScreen::AppearAnimationCompleted);
  // The wheel takes over the duty to call done. Until it does, TriggerOnComplete is not reached
  // and the flow waits.
  if (const auto& appear = MultiplierPlatformWheelAdapter::Get().onAppearAnimationStart) return appear(done);
  done();
}

void MultiplierPlatformIntroScreen::AppearAnimationCompleted() { TriggerOnComplete(); }

// ---- The info screen ----

void MultiplierPlatformInfoScreen::Build(Node& root) {
  kit::PopupView& popup = kit::Popup(root, kTitle, Bind(&OnCompleteScreen::Finish), {.tone = kit::Tone::Purple});
  kit::Paragraph(popup.body, "Each win in a row lifts you one stage up.");
  // Room for two rows of steps and the gap between them: 2 * 150 + 14 = 314. The 14 is the grid
  // spacing in AddStageLadder, so the two change together.
  _ladder = &AddRect(popup.body, "Ladder", {.size = {kit::kBodyWidth, 2 * kStepSize.y + 14}}).GetNode();
  kit::Paragraph(popup.body, "The stage multiplies the trophies of a won level and gives every level its extra moves.");
  Text& warning = kit::Caption(popup.body, "Lose or quit a level and you fall back to the first stage.");
  warning.SetColor(kit::PaletteOf(kit::Tone::Red).lip);
  kit::Button(popup.body, "Continue", kit::Tone::Green, Bind(&OnCompleteScreen::Finish));
}

void MultiplierPlatformInfoScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  // Old steps go first, or a second opening would add another ladder beside the first. Build must
  // have run by now, as it sets _ladder.
  _ladder->DestroyChildren();
  AddStageLadder(*_ladder, Helper::GetCurrentStreakCount());
}

}  // namespace lark::features
