#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

// The menu's way into the running competition, with its trophy and its countdown. It switches its own node off until
// tournaments open, and during a break.
class TournamentButton : public Component {
 private:
  void OnCreate() override;
  void OnEnable() override;
  void UpdateLeagueIcon();
};

// The side button "Tournament".
void AddTournamentButton(UiParent parent);

}  // namespace lark::features
