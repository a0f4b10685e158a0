#pragma once

#include "engine/scene/component.h"
#include "features/league/screens/league_looks.h"

namespace lark::features {

// Dresses a pop-up as a competition: its title and tone, and its emblem shining above the frame.
class LeagueNamePanel : public Component {
 public:
  LeagueNamePanel(kit::PopupView& popup, Image& emblem) : _popup(popup), _emblem(emblem) {}

  void Show(const LeagueLook& look);

 private:
  kit::PopupView& _popup;
  Image& _emblem;
};

LeagueNamePanel& AddLeagueNamePanel(kit::PopupView& popup);

}  // namespace lark::features
