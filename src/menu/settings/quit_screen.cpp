/*
 * Builds a popup with pictures and a line of text about what quitting costs, and fills both anew
 * at each Prepare. "Play On" merely closes it, while "Quit" reports the quit and closes it after
 * the ad call has answered.
 */
#include "menu/settings/quit_screen.h"

#include "engine/scene/scene.h"
#include "framework/events/game_event_hub.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/fail_warnings/fail_warning_helper.h"

namespace lark::menu {

using services::FailWarningHelper;

void QuitScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Quit Level?", Closer(), {.tone = kit::Tone::Red});
  _warnings = &kit::Row(kit::FitBox(popup.body, {.size = {kit::kBodyWidth, 440}})).GetNode();
  _subTitle = &kit::Paragraph(popup.body);
  auto& choices = kit::Row(popup.body);
  const Place half{.size = kit::kHalfButtonSize};
  kit::Button(choices, "Quit", kit::Tone::Red, Bind(&QuitScreen::OnQuitClicked), {.place = half});
  kit::Button(choices, "Play On", kit::Tone::Green, Closer(), {.name = "Continue", .place = half});
}

void QuitScreen::Prepare(const BaseScreenParameters&) {
  // Pictures from an earlier opening would otherwise pile up in the row.
  _warnings->DestroyChildren();
  const auto pictures = FailWarningHelper::GetQuitWarningPrefabs();
  for (const auto& picture : pictures) {
    if (picture) Scene::Instantiate(*picture, *_warnings);
    // The plus stands between exactly two pictures: heart and streak, say, give heart, plus,
    // streak. Comparing addresses finds the first one even if both entries are equal.
    if (pictures.size() == 2 && &picture == &pictures.front()) {
      AddImage(*_warnings, "glyphs/plus", {.size = Vec2(72)}, kit::kSoftInk).GetNode().name = "Dot";
    }
  }
  _subTitle->SetText(FailWarningHelper::GetQuitWarningString());
}

void QuitScreen::OnQuitClicked() {
  GameEventHubHelper::TriggerEvent(GameEventType::Quit);
  services::AdManagerAdapter::ShowInterstitialAd({.triggerId = "home"}, Bind([this](auto) { HideScreen(); }));
}

}  // namespace lark::menu
