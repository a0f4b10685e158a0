/*
 * Puts single widgets on a bare canvas, drives them with touches and time, and compares what they
 * report. Buttons write their animations and clicks into one shared list of notes, so a test sees
 * both what happened and in which order. The later tests cover trigger helpers, warnings, links,
 * fill bars, followers, loops, sprites and animation clips.
 */
#include "framework/screens/widgets.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/enum_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "framework/audio/audio_manager.h"
#include "framework/screens/anim_helpers.h"
#include "framework/screens/overlay_warning.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"
#include "platform/desktop/desktop_other_apps.h"
#include "platform/desktop/desktop_vibrator.h"
#include "support/touch_test.h"

namespace lark {
namespace {

using Strings = std::vector<std::string>;

class ScreenWidgetsTest : public test::TouchTest {
 protected:
  kit::KivoButton& AddButton() {
    auto& button = AddRect(root, "Button").GetNode().Add<kit::KivoButton>();
    // The places matter: normal, pressed, disabled. Each look leaves a note instead of playing an
    // animation.
    button.animations = {Note("normal"), Note("pressed"), Note("disabled")};
    button.AddListener(Note("click"));
    return button;
  }
  Action Note(std::string what) {
    return [this, what] { _notes.push_back(what); };
  }
  // Empties the list as it reads it, so an expectation covers just what happened since the last
  // call.
  Strings TakeNotes() { return std::exchange(_notes, {}); }

  Node& root = AddCanvas(Scene::Root(), "Canvas").GetNode();

 private:
  Strings _notes;
};

TEST_F(ScreenWidgetsTest, BlockersStopClicksUntilTheLastIsRemoved) {
  kit::KivoButton& button = AddButton();
  Touch(TouchPhase::Began, button);
  // Blocked in the middle of a touch: the release brings the normal look back but does not click.
  kit::KivoButton::AddBlocker("Load");
  kit::KivoButton::AddBlocker("Load");
  Touch(TouchPhase::Ended, button);
  EXPECT_EQ(TakeNotes(), (Strings{"pressed", "normal"}));

  // Blockers are counted by name. "Load" was added twice, so one removal leaves it in force, and
  // removing a name that was never added changes nothing.
  kit::KivoButton::RemoveBlocker("Load");
  kit::KivoButton::RemoveBlocker("Never held");
  Tap(button);
  EXPECT_EQ(TakeNotes(), Strings{});
  button.SetIgnoreInputBlockers(true);
  Tap(button);
  EXPECT_EQ(TakeNotes(), (Strings{"pressed", "normal", "click"}));

  button.SetIgnoreInputBlockers(false);
  kit::KivoButton::RemoveBlocker("Load");
  EXPECT_TRUE(button.IsInteractable());
}

TEST_F(ScreenWidgetsTest, AButtonLooksDisabledOnlyByItsOwnSwitch) {
  kit::KivoButton& button = AddButton();
  kit::KivoButton::AddBlocker("Load");
  // Switching the node off and on makes the button choose its look anew. Being blocked is not
  // being disabled, so it chooses normal.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_EQ(TakeNotes(), Strings{"normal"});

  button.SetIgnoreInputBlockers(true);
  button.SetInteractable(false);
  // Setting the same value again must not replay the disabled look. The tap then adds no note
  // either, since ignoring blockers does not override the button's own switch.
  button.SetInteractable(false);
  Tap(button);
  EXPECT_EQ(TakeNotes(), Strings{"disabled"});
}

TEST_F(ScreenWidgetsTest, OnlyAClickThatCountsSoundsAndVibrates) {
  AudioManager::HearClicks();
  kit::KivoButton& button = AddButton();
  // The disabled pass comes first, because an audio source left by the counted click would spoil
  // its check.
  for (const bool interactable : {false, true}) {
    button.SetInteractable(interactable);
    Tap(button);
    EXPECT_EQ(Scene::FindActive<AudioSource>() != nullptr, interactable);
    EXPECT_EQ(StandIn<platform::DesktopVibrator>().vibrations.size(), interactable ? 1u : 0u);
  }
}

TEST_F(ScreenWidgetsTest, ATriggerOutsideItsListIsLoggedOrThrows) {
  auto& lenient = root.Add<AnimMultipleTriggerHelper>();
  lenient.onAnimTriggers = {nullptr, Note("second")};
  // Indices -1 and 2 lie outside the list of two and log the two errors. Index 0 is inside but
  // holds an empty action, so it passes silently; 1 leaves the note.
  for (const int index : {-1, 0, 1, 2}) lenient.Trigger(index);
  EXPECT_EQ(TakeNotes(), Strings{"second"});
  EXPECT_EQ(TakeErrors().size(), 2u);
  // The similarly named helper is strict: its list is empty here, so index 0 throws instead of
  // logging.
  EXPECT_ANY_THROW(root.Add<MultipleAnimTriggerHelper>().Trigger(0));
}

TEST_F(ScreenWidgetsTest, ASecondWarningReplacesTheFirstAndLetsTouchesThrough) {
  AddButton();
  OverlayWarningHelper::ShowTextWarning("First");
  StepSeconds(2);
  OverlayWarningHelper::ShowTextWarning("Second");
  // Three seconds after the first warning and one after the second, just the second may be seen.
  // The button stays reachable beneath it. Two seconds later the second has gone as well.
  StepSeconds(1);
  EXPECT_EQ(Ui::VisibleTexts(), Strings{"Second"});
  EXPECT_EQ(Ui::ReachableButtons().size(), 1u);
  StepSeconds(2);
  EXPECT_EQ(Ui::VisibleTexts(), Strings{});
}

TEST_F(ScreenWidgetsTest, OnlyWebLinksAreOpenedButAllAreReported) {
  Strings reported;
  LinkOpener::OnLinkClicked().Subscribe(root, [&](const std::string& link) { reported.push_back(link); });
  Text& text = AddText(root, "");
  text.GetNode().Add<LinkOpener>();
  for (const char* markup : {"<link=WWW.a.test>here</link>", "<link=settings>here</link>", "no link"}) {
    text.SetText(markup);
    Tap(text);
  }
  EXPECT_EQ(reported, (Strings{"https://WWW.a.test", "settings"}));
  EXPECT_EQ(StandIn<platform::DesktopOtherApps>().openedUrls, Strings{"https://WWW.a.test"});
}

TEST_F(ScreenWidgetsTest, ASlicedFillKeepsItsEndsUnlessItIsEmpty) {
  RectTransform& frame = AddRect(root, "Frame", {.size = {200, 30}});
  RectTransform& fill = kit::Rounded(frame, Stretch(), kWhite).GetRect();
  auto& bar = frame.GetNode().Add<SlicedFillBarSimple>(fill, 0.1f, 0.1f);
  // Margins of 0.1 take 20 from each end of the 200 wide frame, leaving 160. So 0.5 gives 80, 0.01
  // would give 1.6 but is raised to 30, 0 really empties the bar, and 7 is held at 1, giving 160.
  for (const Vec2& valueAndWidth : {Vec2(0.5f, 80), Vec2(0.01f, 30), Vec2(0, 0), Vec2(7, 160)}) {
    bar.Set01(valueAndWidth.x);
    EXPECT_NEAR(fill.Width(), valueAndWidth.y, 0.01f);
    EXPECT_NEAR(fill.AnchoredPosition().x, 20, 0.01f);
  }
}

TEST_F(ScreenWidgetsTest, FollowersTrackTheirSources) {
  Text& source = AddText(root, "One");
  source.GetNode().SetActive(false);
  Text& copy = AddText(root, "");
  // Both followers are attached while the source is inactive and must take its state at once: the
  // text "One" and the position 50 for inactive, not 10 for active.
  copy.GetNode().Add<TextCloner>(source);
  copy.GetNode().Add<AnchoredPositionSetterByTargetObjectActivation>(source.GetNode().Add<GameObjectActivationNotify>(),
                                                                     10, 50);
  EXPECT_EQ(copy.GetText(), "One");
  EXPECT_EQ(copy.GetRect().AnchoredPosition().x, 50);
  source.SetText("Two");
  source.GetNode().SetActive(true);
  EXPECT_EQ(copy.GetText(), "Two");
  EXPECT_EQ(copy.GetRect().AnchoredPosition().x, 10);
}

TEST_F(ScreenWidgetsTest, LoopsStartOver) {
  auto& inner = AddRect(root, "Inner").GetNode().Add<CanvasGroup>();
  root.Add<CanvasGroup>();
  root.Add<FadeCanvasMain>();
  float timer = 0;
  root.Add<ShaderTimeSetter>().onTimer.Subscribe(root, [&](float value) { timer = value; });
  StepSeconds(10.5f);
  // Reads the fade on the child's group, not on the root's own. The wide tolerance accepts an
  // alpha from 0.3 to 0.7.
  EXPECT_NEAR(inner.Alpha(), 0.5f, 0.2f);
  // After 10.5 seconds the timer has wrapped and shows just the half second.
  EXPECT_NEAR(timer, 0.5f, 0.02f);
}

TEST_F(ScreenWidgetsTest, EveryNumberHasADrawingAndEveryRewardButASkinHasANumber) {
  for (const SpriteType type : EnumValues<SpriteType>()) {
    for (const SpriteStyle style : EnumValues<SpriteStyle>()) EXPECT_TRUE(SpriteLibraryHelper::GetSprite(type, style));
  }
  for (const InventoryItemType item : EnumValues<InventoryItemType>()) {
    // Relies on the order of the enum: a new item placed between these two is expected to have no
    // sprite type.
    if (item >= InventoryItemType::Trail0 && item <= InventoryItemType::EnvironmentLava) {
      EXPECT_THROW(SpriteLibraryHelper::GetSpriteType(item), Error);
    } else {
      EXPECT_TRUE(SpriteLibraryHelper::GetSprite(item));
    }
  }
  // A number without a drawing gives an empty sprite and one logged error, not an exception.
  EXPECT_FALSE(SpriteLibraryHelper::GetSprite(static_cast<SpriteType>(49)));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ScreenWidgetsTest, BoosterSlotsTakeTheBoostersInOrder) {
  for (const SpriteType type :
       {SpriteType::Booster2, SpriteType::Currency1, SpriteType::Booster2, SpriteType::Booster2}) {
    AddImage(root, {}).GetNode().Add<SpriteUpdater>(type);
  }
  auto& container = root.Add<SpriteUpdaterContainer>();
  // Must follow the creation of the images and precede UpdateSprites, which fills the collected
  // slots.
  container.CollectSpriteUpdaterItems();
  using enum InventoryItemType;
  // Three booster slots meet two boosters. These go in by list order, passing over the coin and
  // the energy, so the last slot has no booster left for it.
  container.UpdateSprites({{Currency1, 1}, {Booster1, 1}, {Energy, 1}, {PreBooster3Timed, 1}});
  Strings shown;
  for (const Image* image : root.FindAllInChildren<Image>()) shown.push_back(image->GetSprite().Name());
  EXPECT_EQ(shown, (Strings{"icons/helicopter", "icons/coin", "icons/shield", "icons/hint"}));
}

TEST_F(ScreenWidgetsTest, AClipCanStandInATimeline) {
  auto& animator = root.Add<Animator>();
  animator.Add("Open").Scale(root, {{0, 1}, {0.5f, 2}});
  // The clip lasts 0.5 seconds and follows a wait of 1, hence 1.5 in total. It must not start when
  // the timeline is built: it is still at 0.9 seconds and playing at 1.1.
  const Tween tween = Tween(root).Wait(1).Add(DoPlay(animator, "Open"));
  EXPECT_FLOAT_EQ(tween.Duration(), 1.5f);
  StepSeconds(0.9f);
  EXPECT_FALSE(animator.IsPlaying());
  StepSeconds(0.2f);
  EXPECT_TRUE(animator.IsPlaying("Open"));

  // The "(Clone)" ending is ignored when the name is looked up in the table. An unknown name gives
  // 0.
  EXPECT_EQ(AnimHelper::GetAnimDuration("Chest(Clone)", "Open", {{"Chest", {{"Open", "open", 2}}}}), 2);
  EXPECT_EQ(AnimHelper::GetAnimDuration("Unknown", "Open"), 0);
  EXPECT_THROW(AnimHelper::PlayAudio("button"), Error);
}

}  // namespace
}  // namespace lark
