/*
 * Builds the views of a power-up from kit pieces and keeps the menu's button and the play button
 * in step with the rules. Both buttons decide at the start what to show, then follow the shared
 * events. After a win the flow raises the start, PlayFill moves the bar and reports back, and the
 * flow may open the activation screen; onActivationScreenClosed then turns the menu's button to
 * "Active" and lights the play button.
 */
#include "features/power_up/power_up_looks.h"

#include "framework/audio/audio_manager.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_target.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr Vec2 kButtonSize{186, 198};
constexpr Place kButtonBar{.anchor = Anchor::Bottom, .at = {0, -34}, .size = {206, 58}};
constexpr float kFillDelay = 0.6f;
constexpr float kFillSeconds = 0.8f;
// Counted from the same moment as kFillDelay: the bar moves from 0.6 to 1.4 seconds, so the sound
// falls shortly before it is full.
constexpr float kFillSoundDelay = 1.15f;
constexpr float kIconFlightSize = 300;
constexpr Vec2 kPlayButtonSize{760, 240};

// 3 of 5 gives 0.6, and 7 of 5 is held at 1. A total of 0 or less counts as full, which also
// avoids dividing by zero.
float Fraction(int done, int total) { return total > 0 ? std::clamp(static_cast<float>(done) / total, 0.f, 1.f) : 1; }

}  // namespace

// ---- The information pop-up ----

void PowerUpInfoView::Show(bool isOpen, int done, int total) const {
  lockPanel->SetActive(!isOpen);
  content->SetActive(isOpen);
  // The stored count runs past the target, so 7 wins of 5 are shown as 5 of 5.
  progress->SetProgress(std::min(done, total), total);
  progress->SetValue(Fraction(done, total));
}

// Builds both faces into one body and hides neither, so Show has to be called to leave just one.
// The paragraphs get no words here; the returned view gives access to them.
PowerUpInfoView BuildPowerUpInfo(Node& root, const PowerUpLook& look, Action onContinue, Action onExit,
                                 Action onLockBack) {
  PowerUpInfoView view;
  view.popup = &kit::Popup(root, look.title, std::move(onExit), {.tone = look.tone});
  Node& body = view.popup->body;
  Image& hero = kit::Hero(body, look.icon);
  kit::Sway(hero);

  Layout& content = kit::Column(body, {.spacing = 44}, {.size = {kit::kBodyWidth, 0}});
  view.content = &content.GetNode();
  Layout& progress = kit::Column(content, {.spacing = 24}, {.size = {kit::kBodyWidth, 0}});
  view.activationInfo = &progress.GetNode();
  view.progress = &kit::ProgressBar(progress, look.tone, {.size = {700, 84}});
  view.infoText = &kit::Paragraph(content);
  view.continueButton = &kit::Button(content, "Continue", kit::Tone::Green, std::move(onContinue));

  Layout& lock = kit::Column(body, {.spacing = 44}, {.size = {kit::kBodyWidth, 0}});
  view.lockPanel = &lock.GetNode();
  RectTransform& padlock = AddImage(lock, "icons/lock", {.size = Vec2(150)}).GetRect();
  kit::Bob(padlock, 8, 1.6f);
  view.lockText = &kit::Paragraph(lock);
  view.lockBackButton = &kit::Button(lock, "Continue", kit::Tone::Blue, std::move(onLockBack));
  return view;
}

// ---- The activation ----

PowerUpActivationView& PowerUpActivationView::Build(Node& root, const PowerUpLook& look, std::string sentence,
                                                    Action onContinue) {
  const kit::IntroPage page =
      kit::Intro(root, {.headline = look.title,
                        .headlineTone = look.tone == kit::Tone::Purple ? kit::Tone::Gold : kit::Tone::Teal,
                        .picture = look.icon,
                        .pictureSize = 460,
                        .sentence = std::move(sentence),
                        .sentenceSize = 72});
  auto& view = root.Add<PowerUpActivationView>();
  view._icon = &page.picture;
  kit::Pulse(view._icon, 0.06f, 0.9f);
  kit::Button(page.column, "Continue", kit::Tone::Green, std::move(onContinue));
  return view;
}

void PowerUpActivationView::FlyToPlayButton(Action onLanded) {
  const auto [target, rect] = RewardTargetHelper::TryGetTarget(RewardTargetType::PlayButton);
  // Without a target there is nowhere to fly, so whoever waits for the landing is told at once and
  // does not wait for ever.
  if (!target) return Call(onLanded);
  CurvedCollectParameters flight = ItemFlight(_icon->GetSprite(), _icon->GetRect(), rect);
  flight.spawnPrefab = FlyingIcon(_icon->GetSprite(), kIconFlightSize);
  CurvedCollect::Build(std::move(flight))
      .SetOnSequenceComplete(target->Bind([target] { target->OnSequenceComplete({}); }))
      .SetOnSequenceComplete(std::move(onLanded))
      .Play();
}

// ---- The menu's button ----

PowerUpButton& PowerUpButton::Add(UiParent parent, std::string name, const PowerUpLook& look, PowerUpMenuRules rules) {
  return AddRect(parent, name, {.size = kButtonSize}).GetNode().Add<PowerUpButton>(look, rules);
}

void PowerUpButton::OnAttached() {
  UiComponent::OnAttached();
  const ScreenType info = _rules.infoScreen;
  _button =
      &kit::SideButton(*this, GetNode().name, _look.icon, _look.tone, "", [info] { ScreenManager::ShowScreen(info); });
  _glow = &AddRect(_button->Face(), "Glow").GetNode();
  kit::Sunburst(*_glow, {.size = Vec2(180)}, kit::PaletteOf(_look.tone).light);
  _glow->SetAsFirstSibling();
  _glow->SetActive(false);
  _bar = &kit::ProgressBar(_button->Face(), _look.tone, kButtonBar);
  // The bar lies on the button's face, so its parts would otherwise take the taps meant for the
  // button.
  for (Graphic* part : _bar->GetNode().FindAllInChildren<Graphic>()) part->blocksTouches = false;
  // Until it opens, the button has no bar; the lock says why, and a tap tells at which level it opens.
  _lock = &kit::LockMark(*_button);
}

void PowerUpButton::OnCreate() {
  // Leaving before the subscription matters: the flow checks onProgressAnimationStart for
  // listeners, and without one it shows the activation without waiting for a fill.
  if (!_rules.rules().IsEnabled()) return GetNode().Destroy();
  _rules.rules().Events().onProgressAnimationStart.Subscribe(this, [this] { PlayFill(); });
  Prepare(SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, false));
}

void PowerUpButton::Prepare(bool isAfterWin) {
  PowerUpRules& rules = _rules.rules();
  _bar->GetNode().SetActive(rules.IsOpen());
  _lock->SetActive(!rules.IsOpen());
  const std::optional<int> shown = _rules.shownOnStart(isAfterWin);
  // No value means "Active". A shown count may lag behind the stored one until PlayFill makes it
  // up: shown 2 and stored 3, the bar moves from 2 to 3.
  shown ? ShowCount(*shown) : ShowActive();
  if (isAfterWin && rules.ShouldShowActivationScreenFlow()) {
    rules.Events().onActivationScreenClosed.Subscribe(this, [this] { ShowActive(); });
  }
}

void PowerUpButton::ShowCount(int done) {
  // A fill still running would go on moving the bar away from the value set here.
  _fill.Kill();
  const int target = _rules.rules().Target();
  _bar->SetValue(Fraction(done, target));
  _bar->SetProgress(done, target);
  _glow->SetActive(false);
}

void PowerUpButton::ShowActive() {
  _fill.Kill();
  _bar->SetValue(1);
  _bar->label.SetText(kActiveText);
  _glow->SetActive(true);
}

void PowerUpButton::PlayFill() {
  DelayUnscaled(this, kFillSoundDelay, [] { AudioManager::PlayAudio(AudioType::HyperchargeAddProgress); });
  PowerUpRules& rules = _rules.rules();
  const int target = rules.Target();
  const int done = std::min(rules.Count(), target);
  // The number and the glow change only when the bar has arrived. The event goes last, since the
  // flow may open the activation screen on it. The lambda's `rules` refers to the object that the
  // rules function returned, so that object must outlast the tween.
  _fill = Tween(this)
              .Wait(kFillDelay)
              .Fill(*_bar, Fraction(done, target), kFillSeconds)
              .Ease(Ease::InOutCubic)
              .Then([this, &rules, done, target] {
                _bar->SetProgress(done, target);
                _glow->SetActive(rules.IsActive());
                kit::Bump(_button->Face());
                rules.Events().onProgressAnimationComplete.Raise();
              });
}

// ---- The play button ----

PowerUpPlayButtonExtension& PowerUpPlayButtonExtension::Add(Node& playButton, Color color, float rim,
                                                            PowerUpMenuRules rules) {
  Node& node = playButton.AddChild("PowerUp");
  auto& extension = node.Add<PowerUpPlayButtonExtension>(rules);
  // A glow and a rim of the power-up's colour round the button, behind it.
  RectTransform& effects = AddRect(playButton, "PowerUpGlow");
  kit::Glow(effects, Stretch({-230, -170}), color);
  kit::Rounded(effects, Stretch(-rim), color, 70 + rim).SetBlocksTouches(false);
  kit::Sparkles(effects, kPlayButtonSize + Vec2(140));
  kit::Pulse(effects, 0.02f, 1.2f);
  // First sibling means behind all that is already there, an earlier power-up's effects included.
  // With rims of 12 and 24, the 24 has to be added second, or it would lie over the smaller one.
  effects.GetNode().SetAsFirstSibling();
  extension._effects = &effects.GetNode();

  RectTransform& burst = AddRect(playButton, "PowerUpBurst");
  kit::Sunburst(burst, {.size = Vec2(300)}, color);
  extension._onActivationEffects = &burst.GetNode();
  extension.SetActiveEffects(false);
  return extension;
}

void PowerUpPlayButtonExtension::OnStart() {
  SetActiveEffects(false);
  const bool isAfterWin = SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, false);
  // While it waits, the button stays dark even if the rules already say active; PlayActivation
  // lights it.
  if (!_rules.playButtonWaits(isAfterWin)) return SetActiveEffects(_rules.rules().IsActive());
  _rules.rules().Events().onActivationScreenClosed.Subscribe(this, [this] { PlayActivation(); });
}

void PowerUpPlayButtonExtension::SetActiveEffects(bool isShown) {
  _effects->SetActive(isShown);
  _onActivationEffects->SetActive(false);
}

// Also false while the play button itself is hidden.
bool PowerUpPlayButtonExtension::IsLit() const { return _effects->IsActiveInHierarchy(); }

void PowerUpPlayButtonExtension::PlayActivation() {
  _effects->SetActive(true);
  _onActivationEffects->SetActive(true);
  // The burst starts from nothing, grows for 0.35 seconds, stands for 0.6 and shrinks for 0.4, so
  // it is gone after 1.35 seconds while the glow stays.
  _onActivationEffects->SetLocalScale(Vec3(0));
  Tween(this)
      .Scale(*_onActivationEffects, 1.2f, 0.35f)
      .Ease(Ease::OutBack)
      .Wait(0.6f)
      .Scale(*_onActivationEffects, 0, 0.4f)
      .Ease(Ease::InBack)
      .Then([this] { _onActivationEffects->SetActive(false); });
}

}  // namespace lark::features
