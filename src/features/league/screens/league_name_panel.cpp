#include "features/league/screens/league_name_panel.h"

#include "kit/kit.h"

namespace lark::features {

void LeagueNamePanel::Show(const LeagueLook& look) {
  _popup.SetTone(look.tone);
  _popup.title.SetText(look.title);
  _emblem.SetSprite(look.badge);
  kit::PopIn(_emblem, 0.1f);
}

LeagueNamePanel& AddLeagueNamePanel(kit::PopupView& popup) {
  // Lower than the emblem, which so comes to stand on the frame's edge.
  RectTransform& rays = kit::Sunburst(popup.stack, {.size = Vec2(330)});
  rays.GetNode().SetAsFirstSibling();
  Image& emblem = AddImage(rays, {}, {.at = {0, 6}, .size = Vec2(400)});
  kit::Sparkles(rays, {560, 320});
  return rays.GetNode().Add<LeagueNamePanel>(popup, emblem);
}

}  // namespace lark::features
