#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

// The menu's way into the running competition, with its trophy and its countdown. It switches its own node off until
// tournaments open, and during a break. A competition whose time runs out while the menu is open is finished here, so
// that the countdown says so and the button leads to the result.
class TournamentButton : public Component {
 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateLeagueIcon();
};

// The side button "Tournament".
void AddTournamentButton(UiParent parent);

}  // namespace lark::features
