/*
 * Shows the hyperstrike in the menu through the shared power-up views, with the target number of
 * wins taken from the configuration instead of a constant. That number cuts the bar into parts,
 * fills in the texts and decides when the button counts as full. The information pop-up opens the
 * tooltip from a button beside its bar, and the activation completes its flow step only after its
 * flight.
 */
#include "features/hyperstrike/hyperstrike_screens.h"

#include "engine/ui/slider.h"
#include "features/hyperstrike/hyperstrike_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using Helper = HyperstrikeHelper;

const PowerUpLook kLook{"Hyper Strike", "icons/hyperstrike", kit::Tone::Teal};

constexpr Vec2 kDividerSize{6, 50};
constexpr Vec2 kInfoButtonSize{110, 110};

}  // namespace

// ---- The information pop-up ----

void HyperstrikeScreen::Build(Node& root) {
  // All three ways out lead to QuitScreen and so to Finish.
  _view = BuildPowerUpInfo(root, kLook, Bind(&HyperstrikeScreen::QuitScreen), Bind(&HyperstrikeScreen::QuitScreen),
                           Bind(&HyperstrikeScreen::QuitScreen));
  RectTransform& bar = _view.progress->GetRect();
  // A child of the bar, so it moves with it; the offset from the right edge is 0.7 of the button's
  // width, or 77.
  kit::RoundButton(bar, "Info", "glyphs/info", kit::Tone::Blue,
                   [] { ScreenManager::ShowScreen(ScreenType::HyperstrikeTooltipScreen); },
                   {.anchor = Anchor::Right, .at = {kInfoButtonSize.x * 0.7f, 0}, .size = kInfoButtonSize});
}

// The bar is cut into as many parts as there are wins to gather.
void HyperstrikeScreen::PrepareOnce() {
  const int parts = Helper::TargetStreak();
  RectTransform& travel = _view.progress->slider.GetNode().Get<RectTransform>();
  // Starts at 1 because the bar's ends need no mark: a target of 4 gives three dividers. A target
  // of 1 or less gives none, and the division by parts is never reached.
  for (int divider = 1; divider < parts; ++divider) {
    // Measured from the bar's middle, hence the half taken off. With 4 parts and a width of 400
    // the marks stand at -100, 0 and 100.
    const float x = (static_cast<float>(divider) / parts - 0.5f) * travel.Width();
    Image& mark = kit::Rounded(travel, {.at = {x, 0}, .size = kDividerSize}, kit::kInk.WithAlpha(0.3f));
    mark.SetBlocksTouches(false);
    _progressBarDividers.push_back(&mark.GetNode());
  }
  // Later siblings are drawn on top, so the label goes last to stay readable over the marks.
  _view.progress->label.GetNode().SetAsLastSibling();
}

void HyperstrikeScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  const bool isActive = Helper::IsHyperstrikeActive();
  _view.Show(Helper::IsOpen(), Helper::CurrentStreak(), Helper::TargetStreak());
  _view.lockText->SetText(fmt::format("Hyper Strike will unlock at Level {}!", Helper::OpenLevel()));
  _view.activationInfo->SetActive(!isActive);
  _view.infoText->SetText(isActive
                              ? "Hyper Strike is active until you fail!"
                              : fmt::format("Beat {} levels to activate the Hyper Strike!", Helper::TargetStreak()));
}

// ---- The activation ----

void HyperstrikeActivationScreen::Build(Node& root) {
  _view = &PowerUpActivationView::Build(root, kLook, "Hyper Strike is active until you <color=#ff0044>fail!</color>",
                                        Bind(&HyperstrikeActivationScreen::OnContinueClicked));
}

// Shares the sound of the hyper-charge's activation.
void HyperstrikeActivationScreen::PrepareOnce() { AudioManager::PlayAudio(AudioType::HyperchargeActivationScreenOpen); }

void HyperstrikeActivationScreen::OnContinueClicked() {
  // Completion hangs on the end of the flight; hiding the screen does not trigger it.
  _view->FlyToPlayButton(Bind(&OnCompleteScreen::TriggerOnComplete));
  HideScreen("continue");
}

// ---- The tooltip ----

void HyperstrikeTooltipScreen::Build(Node& root) {
  kit::Dimmer(root, Closer("background"), kit::kDim.WithAlpha(0.3f));
  kit::Tappable(root, "Close", Closer("close"));
  Layout& bubble = kit::Bubble(root, {.at = {0, 120}, .size = {700, 0}}, Anchor::Bottom);
  // Lets taps on the bubble through to the closers behind it. The loop reaches only what the
  // bubble holds by now, so the icon added next switches its own touches off.
  for (Graphic* part : bubble.GetNode().FindAllInChildren<Graphic>()) part->blocksTouches = false;
  AddImage(bubble, kLook.icon, {.size = Vec2(200)}).SetBlocksTouches(false);
  _levelCountText = &kit::Paragraph(bubble);
}

void HyperstrikeTooltipScreen::PrepareOnce() {
  _levelCountText->SetText(fmt::format("Beat {} levels\nin total", Helper::TargetStreak()));
}

// ---- The menu ----

namespace {

// Gives the count at which the button starts, or no value for an active one. With a target of 10,
// a win that makes the count 10 starts the button at 9 and leaves the last part to the fill; a
// count of 11 after a win starts as active.
std::optional<int> ShownOnStart(bool isAfterWin) {
  if (!Helper::IsOpen()) return 0;
  const int count = Helper::CurrentStreak();
  // One is taken off only after a win, and not while the level index equals the open level, where
  // the count is shown as it stands. The lower bound keeps 0 from becoming -1.
  const int shown = isAfterWin && LevelHelper::GetLevelIndex() != Helper::OpenLevel() ? std::max(count - 1, 0) : count;
  return shown >= Helper::TargetStreak() ? std::nullopt : std::optional(shown);
}

// The play button lights up after the win that switched it on only once the activation has flown to it.
bool PlayButtonWaits(bool isAfterWin) { return isAfterWin && Helper::CurrentStreak() == Helper::TargetStreak(); }

// Used by both the menu's button and the play button, so the two judge the state alike.
const PowerUpMenuRules kMenuRules{.rules = &Helper::Rules,
                                  .shownOnStart = &ShownOnStart,
                                  .playButtonWaits = &PlayButtonWaits,
                                  .infoScreen = ScreenType::HyperstrikeScreen};

}  // namespace

void AddHyperstrikeButton(UiParent parent) { PowerUpButton::Add(parent, "Hyperstrike", kLook, kMenuRules); }

void AddHyperstrikeToPlayButton(Node& playButton) {
  PowerUpPlayButtonExtension::Add(playButton, Rgb(0x6ff0dc), 32, kMenuRules);
}

}  // namespace lark::features
