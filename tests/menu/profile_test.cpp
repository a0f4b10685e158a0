/*
 * Edits the player's profile through its screen and its pop-up, and checks that the name, icon and
 * frame reach the menu badge, the stored preferences and the analytics event. The screen gathers
 * changes while it is open, so the event is looked for only after closing. Typed names pass
 * through the real text field, which drops what a name may not hold.
 */
#include "engine/scene/scene.h"
#include "framework/backend/kivo_id_helper.h"
#include "kit/kit.h"
#include "menu/profile/profile_screen.h"
#include "platform/desktop/desktop_other_apps.h"
#include "services/profile/avatar.h"
#include "services/profile/profile_helper.h"
#include "services/profile/profiles_bubble.h"
#include "support/menu_test.h"

namespace lark::menu {
namespace {

using enum services::AvatarElementType;

class ProfileTest : public test::MenuTest {
 protected:
  void Rename(std::string_view owner, const std::string& typed) {
    // EditName has to give the field the focus first, and the old name has to go, or the typed
    // text would be added to it. Nothing confirms the edit here; the caller's next press on Close
    // or Continue does.
    TapWhenReady(std::string(owner) + "/EditName");
    TextField::Focused()->SetText("");
    Type(typed);
  }
};

TEST_F(ProfileTest, ANewPlayerHasANameThatStaysAndEveryPictureExists) {
  OpenMenu();
  const std::string name = services::ProfileHelper::GetPlayerName();
  EXPECT_THAT(name, testing::MatchesRegex("Player[1-9][0-9]{3}"));
  // Asking again must give the stored name, not a newly drawn number.
  EXPECT_EQ(services::ProfileHelper::GetPlayerName(), name);
  for (const services::AvatarElementType type : {Icon, Frame}) {
    const int count = services::ProfileHelper::GetElementCount(type);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(services::ProfileHelper::GetProfileElementSpriteForIndex(type, i));
    // An index equal to the count is one past the last picture and falls back to the one the
    // player wears.
    EXPECT_EQ(services::ProfileHelper::GetProfileElementSpriteForIndex(type, count),
              services::ProfileHelper::GetSpriteForEquippedProfileElement(type));
  }
}

TEST_F(ProfileTest, ChangesReachTheMenuAndAreReportedOnceAtClosing) {
  OpenMenu();
  Press("Menu/Profile");
  Snapshot("profile");
  Press("ProfileScreen/Close");
  // Opening and closing without a change reports nothing.
  EXPECT_THAT(TakeEventsNamed("profile_change"), testing::IsEmpty());

  Press("Menu/Profile");
  Press("ProfileScreen/ChangeAvatar");
  Press("ProfileScreen/Avatar3");
  Snapshot("profile_avatars");
  Press("ProfileScreen/Frames");
  Press("ProfileScreen/Frame5");
  Snapshot("profile_frames");
  Rename("ProfileScreen", "Ab_1 é");
  Press("ProfileScreen/Close");

  const auto events = TakeEventsNamed("profile_change");
  ASSERT_EQ(events.size(), 1u);
  // Underscore, space and accented letter are dropped from "Ab_1 é", which leaves "Ab1".
  EXPECT_EQ(events[0].at("profile_name"), "Ab1");
  EXPECT_EQ(events[0].at("profile_icon"), "3");
  EXPECT_EQ(events[0].at("profile_frame"), "5");
  const services::AvatarView& badge = *Scene::FindActive<services::AvatarView>();
  EXPECT_EQ(badge.icon.GetSprite(), services::ProfileHelper::GetProfileElementSpriteForIndex(Icon, 3));
  EXPECT_EQ(badge.frame.GetSprite(), services::ProfileHelper::GetProfileElementSpriteForIndex(Frame, 5));
}

// Only letters and digits make a name, and it is short; the player sees both while typing, and sees a sign dropped.
TEST_F(ProfileTest, WhileTheNameIsTypedItSaysWhatANameMayHold) {
  OpenMenu();
  Press("Menu/Profile");
  EXPECT_FALSE(Shows("Letters and digits only"));
  const auto hintColor = [] {
    for (const Text* text : Scene::Root().FindAllInChildren<Text>()) {
      // The text is found by its beginning because the count at its end changes with each letter.
      if (text->GetText().starts_with("Letters")) return text->GetColor();
    }
    return Color();
  };
  Rename("ProfileScreen", "Ab_1 ë");
  EXPECT_TRUE(Shows("Letters and digits only: 3/14"));
  // The last sign typed was refused, so the hint is red; the valid "c" that follows turns it back
  // to its soft colour.
  EXPECT_EQ(hintColor(), kit::PaletteOf(kit::Tone::Red).lip);
  Snapshot("profile_name_hint");
  Type("c");
  EXPECT_EQ(hintColor(), kit::kSoftInk);
  // Four characters are in and fourteen more are typed, but only ten fit: d to m are kept and n to
  // q are lost.
  Type("defghijklmnopq");
  EXPECT_TRUE(Shows("Letters and digits only: 14/14"));
  Resize({768, 1024});
  Step();
  Snapshot("profile_name_hint_wide");
  Press("ProfileScreen/Close");
  EXPECT_EQ(services::ProfileHelper::GetPlayerName(), "Ab1cdefghijklm");
}

TEST_F(ProfileTest, LeadsToPrivacyCopiesTheIdAndHidesTheTestValuesBehindSixTaps) {
  Service("backend", {{"ab_test", {{"name", "Potholes"}, {"variant", "b"}, {"version", 1}}}});
  OpenMenu();
  for (int showing = 0; showing < 2; ++showing) {
    Press("Menu/Profile");
    for (int taps = 0; taps < 8; ++taps) {
      // The check comes before the tap, so at taps = 6 six taps have been made. Later taps do not
      // hide the values, and the second showing starts again from zero.
      EXPECT_EQ(Shows("Potholes"), taps >= 6);
      Press("ProfileScreen/Info");
    }
    Press("ProfileScreen/Close");
  }

  Press("Menu/Profile");
  EXPECT_TRUE(Shows("User ID : " + KivoIdHelper::GetID() + "\n AND Level : 5 v"));
  Press("ProfileScreen/Copy");
  EXPECT_EQ(Device().Get<platform::DesktopOtherApps>().clipboard, KivoIdHelper::GetID());
  Press("ProfileScreen/Privacy");
  EXPECT_TRUE(IsOpen("PrivacySettingsScreen"));
}

TEST_F(ProfileTest, TheNamePopUpReplacesAnEmptyName) {
  OpenMenu();
  bool isDone = false;
  ShowProfilePopUp(AddCanvas(Scene::Root(), "Test", SortingLayer::Screens).GetNode(), [&] { isDone = true; });
  // The question mark is dropped, so the name is empty when Continue is pressed and a generated
  // one takes its place.
  Rename("ProfilePopUpScreen", "?");
  Press("ProfilePopUpScreen/Continue");
  EXPECT_TRUE(isDone);
  EXPECT_THAT(Prefs().at("PlayerName").get<std::string>(), testing::StartsWith("Player"));
}

TEST_F(ProfileTest, TheCrowdGathersBehindThePlayer) {
  OpenMenu();
  auto& bubble = services::ProfilesBubble::Create(
      kit::Popup(AddCanvas(Scene::Root(), "Test", SortingLayer::Screens), "Race").body);
  std::vector<int> icons, frames;
  for (int i = 0; i < bubble.GetBubblesCount(); ++i) {
    icons.push_back(i % 6);
    frames.push_back(i % 5);
  }
  bool isDone = false;
  bubble.StartBubble(icons, frames, 100, [&] { isDone = true; });
  const auto badges = bubble.GetNode().FindAllInChildren<services::AvatarView>();
  // The badges all exist from the start and are switched on one after another, so only the active
  // ones are counted.
  const auto shown = [&] { return std::ranges::count_if(badges, &services::AvatarView::IsActiveAndEnabled); };
  Step(2);
  EXPECT_EQ(shown(), 1);
  // The player's own badge is last in the list but the first to be shown, and it wears the
  // equipped icon instead of one from the lists passed in.
  EXPECT_EQ(badges.back()->icon.GetSprite(), services::ProfileHelper::GetSpriteForEquippedProfileElement(Icon));
  Wait(3);
  Snapshot("profiles_bubble");
  EXPECT_EQ(shown(), bubble.GetBubblesCount());
  EXPECT_TRUE(isDone && Shows("100/100"));
}

}  // namespace
}  // namespace lark::menu
