/*
 * Lays out two columns under one portrait, the settings and the avatar choices, and swaps them by
 * switching nodes on and off. Prepare depends on the node pointers that Build stores, so Build has
 * to run first. Prepare also keeps a snapshot of the profile in _initial, and HideScreen compares
 * it with a fresh reading to decide whether a change is reported. The screen itself only reads the
 * profile; the panels it places come from the profile services.
 */
#include "menu/profile/profile_screen.h"

#include "engine/scene/button_scope.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/remote_config_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/screens/overlay_warning.h"
#include "framework/screens/screen_manager.h"
#include "framework/telemetry/segmentation_helper.h"
#include "kit/kit.h"
#include "menu/feedback/feedback_popup.h"
#include "platform/other_apps.h"
#include "services/profile/avatar.h"
#include "services/profile/avatar_panels.h"
#include "services/profile/profile_helper.h"

namespace lark::menu {
namespace {

// Counted since the screen was last prepared, with no time limit between taps.
constexpr int kTapsForAbInfo = 6;

// The part after the level reads like v1.2.0--p1-b45, where p is 1 for a payer and 0 for any other
// segment.
std::string ProfileInfo() {
  return fmt::format("User ID : {}\n AND Level : {} v{}--p{}-b{}", KivoIdHelper::GetID(), LevelHelper::GetLevelIndex(),
                     VersionHelper::GetGameVersion().ToString(),
                     SegmentationHelper::IAPSegment() == PlayerSegment::Payer ? 1 : 0, VersionHelper::Version());
}

// Asks for the ID again instead of taking it from the info text, so the clipboard gets the bare ID
// without its label.
void CopyUserId() {
  platform::OtherApps().CopyToClipboard(KivoIdHelper::GetID());
  OverlayWarningHelper::ShowTextWarning("Copied!");
}

}  // namespace

// The values fill the struct in its declared order. Icon and frame are both ints, so swapping them
// would still compile.
ProfileScreen::Profile ProfileScreen::Profile::Current() {
  return {services::ProfileHelper::GetPlayerName(),
          services::ProfileHelper::GetActiveProfileElementIndex(services::AvatarElementType::Icon),
          services::ProfileHelper::GetActiveProfileElementIndex(services::AvatarElementType::Frame)};
}

void ProfileScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Profile", Closer());
  auto& portrait = kit::Tappable(kit::Burst(popup.body, {.size = Vec2(440)}), "ChangeAvatar",
                                 Bind([this] { ShowChoices(true); }), {.size = Vec2(300)});
  services::Avatar(portrait.Face(), Stretch()).GetNode().Add<services::AvatarTracker>();
  auto& pencil = kit::Badge(portrait.Face(), " ", kit::Tone::Green,
                            {.anchor = Anchor::BottomRight, .at = {30, -24}, .size = Vec2(112)});
  AddImage(pencil, "glyphs/pencil", {.size = Vec2(60)});
  _avatarChangeIcon = &pencil.GetNode();

  services::NamePanel(popup.body, {});
  BuildSettingsPanel(popup.body);

  // The selection panel and its Done button share this column, so one switch hides both.
  _iconAndFramePanel = &kit::Column(popup.body).GetNode();
  services::AvatarSelectionPanel(*_iconAndFramePanel);
  // Done only swaps the columns back. A change is reported on closing whether or not this was
  // tapped.
  kit::Button(*_iconAndFramePanel, "Done", kit::Tone::Green, Bind([this] { ShowChoices(false); }), {.name = "Accept"});
}

void ProfileScreen::BuildSettingsPanel(Node& body) {
  Layout& panel = kit::Column(body, {.spacing = 28}, {.size = {kit::kBodyWidth, 0}});
  _settingsPanel = &panel.GetNode();
  const Place wide{.size = {kit::kBodyWidth, 168}};
  kit::Button(panel, "Privacy", kit::Tone::Blue, [] { ScreenManager::ShowScreen(ScreenType::PrivacySettingsScreen); },
              {.icon = "glyphs/shield", .place = wide});
  kit::Button(panel, "Help & Support", kit::Tone::Blue,
              [] { ScreenManager::ShowScreen(ScreenType::FeedbackPopup, FeedbackPopupParameters("profile")); },
              {.name = "Support", .icon = "glyphs/mail", .place = wide});

  TextStyle smallPrint = kit::Plain(38, kit::kSoftInk);
  // Set before either text takes the style, since the wrapped one below is derived from it.
  smallPrint.markup = false;
  auto& info = kit::Tappable(panel, "Info", Bind(&ProfileScreen::OnAbInfoTap), {.size = {kit::kBodyWidth, 110}});
  info.animated = false;
  _profileInfoText = &AddText(info.Face(), "", smallPrint, Stretch());
  _abInfoText = &AddText(panel, "", kit::Wrapped(smallPrint), {.anchor = Anchor::FillWidth});
  kit::LinkButton(panel, "Copy user ID", CopyUserId, {.name = "Copy", .place = {.size = {600, 76}}});
}

void ProfileScreen::Prepare(const BaseScreenParameters&) {
  _abInfoTapCount = 0;
  _abInfoText->GetNode().SetActive(false);
  _profileInfoText->SetText(ProfileInfo());
  // A screen closed in the middle of choosing would otherwise open on the avatar list next time.
  ShowChoices(false);
  _initial = Profile::Current();
}

void ProfileScreen::ShowChoices(bool isChoosing) {
  _settingsPanel->SetActive(!isChoosing);
  _avatarChangeIcon->SetActive(!isChoosing);
  _iconAndFramePanel->SetActive(isChoosing);
}

// Taps one to five return early. The sixth shows the values, and later taps fetch them again, as
// the count restarts only in Prepare.
void ProfileScreen::OnAbInfoTap() {
  if (++_abInfoTapCount < kTapsForAbInfo) return;
  _abInfoText->SetText(RemoteConfigManager::GetABTestValues());
  _abInfoText->GetNode().SetActive(true);
}

void ProfileScreen::HideScreen(std::string_view source) {
  // Ends an edit still in progress before the profile is read, so that a name stored by that step
  // is part of the comparison.
  if (TextField* name = TextField::Focused()) name->Blur();
  // The exchange returns the old snapshot and stores the new one. If the icon went from 2 to 5,
  // the first call reports 5; a second call compares 5 with 5 and sends nothing.
  if (const Profile now = Profile::Current(); now != std::exchange(_initial, now)) {
    AnalyticsManager::SendEvent("profile_change", {{"profile_name", now.name},
                                                   {"profile_icon", std::to_string(now.icon)},
                                                   {"profile_frame", std::to_string(now.frame)}});
  }
  BaseScreen::HideScreen(source);
}

void ShowProfilePopUp(Node& canvas, Action onComplete) {
  canvas.AddChild("ProfilePopUpScreen", [&](Node& root) {
    root.Add<RectTransform>();
    root.Add<ButtonScope>(root.name);
    auto& popup = kit::Popup(root, "Your Name");
    services::NamePanel(popup.body, {});
    // The tap comes after this function has returned, so the handler keeps its own copy of
    // onComplete, while root belongs to the canvas.
    kit::Button(popup.body, "Continue", kit::Tone::Green, [&root, onComplete] {
      root.Destroy();
      Call(onComplete);
    });
  });
}

}  // namespace lark::menu
