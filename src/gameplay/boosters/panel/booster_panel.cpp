/*
 * Builds the bar, a button and a pop-up for each entry, and the progress slider. A button gets one
 * ready-made visual per state, so that a change of state only has to switch nodes on and off.
 * Pop-ups take their cue from the controller's state event, not from the click itself.
 */
#include "gameplay/boosters/panel/booster_panel.h"

#include "engine/core/enum_names.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_helper.h"
#include "gameplay/boosters/booster_card.h"
#include "gameplay/boosters/booster_looks.h"
#include "kit/kit.h"

namespace lark::gameplay::booster_panel {
namespace {

using kit::Tone;

// A null mark leaves the corner free for the count.
struct StateLook {
  BoosterButtonState state;
  Tone tone;
  const char* mark = nullptr;
  Tone markTone = Tone::Ink;
  bool showsCount = false;
};

// None has no row, so a button in that state has no visual to show. The timed states carry a clock
// where their plain counterparts carry the count.
constexpr StateLook kStateLooks[] = {
    {.state = BoosterButtonState::Available, .tone = Tone::Blue, .showsCount = true},
    {.state = BoosterButtonState::Selected, .tone = Tone::Gold, .showsCount = true},
    {BoosterButtonState::AvailableTimed, Tone::Blue, "icons/clock", Tone::Purple},
    {BoosterButtonState::SelectedTimed, Tone::Gold, "icons/clock", Tone::Purple},
    {BoosterButtonState::Exhausted, Tone::Blue, "glyphs/plus", Tone::Green},
    {BoosterButtonState::Locked, Tone::Grey, "glyphs/lock"},
    {BoosterButtonState::Playing, Tone::Purple},
    {BoosterButtonState::Unavailable, Tone::Grey},
};

struct StaticEvents {
  Event<> onAwake;
};

Node& AddStateVisual(Node& face, const StateLook& look, const PanelEntry& entry) {
  auto& plate = kit::Plate(face, look.tone, Stretch(), {.radius = 68, .lip = 20, .gloss = true, .shadow = true});
  AddImage(plate, entry.icon, {.at = {0, 10}, .size = Vec2(180)}).SetGrey(look.tone == Tone::Grey);
  if (look.mark) AddBoosterMark(plate, look.mark, look.markTone);
  if (look.showsCount) {
    kit::BadgeView& badge = kit::Badge(plate, "", Tone::Red, kBoosterCorner);
    // Each look with a count tracks the inventory by itself, which makes two trackers for a
    // button: Available and Selected.
    InventoryHelper::RegisterTracker(badge, entry.data.item, [&badge](int count) { badge.SetCount(count); });
  }
  // Starts hidden, since a button has eight of these on one face and shows the one for its state.
  plate.GetNode().SetActive(false);
  return plate.GetNode();
}

BoosterButton& AddButton(Node& bar, const PanelEntry& entry) {
  Node& slot = AddRect(bar, "Slot", {.size = kBoosterButtonSize}).GetNode();
  kit::ButtonView& button = kit::Tappable(slot, EnumName(entry.data.type), {});
  BoosterButton::Parts parts{button, AddLockTooltip(slot, entry.data.openLevel)};
  // The map has to be full before the move below hands it to the button.
  for (const StateLook& look : kStateLooks)
    parts.stateVisuals[look.state] = &AddStateVisual(button.Face(), look, entry);
  return slot.Add<BoosterButton>(entry.data, std::move(parts));
}

// Open for as long as its booster is selected.
void AddBoosterPopup(Node& canvas, const PanelEntry& entry, BoosterButton& button) {
  // Closing the card is a click on the button. The card shuts when the resulting state change
  // comes back through the event.
  BoosterCard& card = BoosterCard::Add(canvas, entry.icon, entry.title, entry.instruction,
                                       button.Bind(&BoosterButton::OnBoosterClicked));
  // The type is copied because the entry belongs to the caller and may be gone when the event is
  // raised.
  BoosterController::OnBoosterStateChanged().Subscribe(
      card, [&card, own = entry.data.type](BoosterType type, StateChange change) {
        // The event reports all types, so others are filtered out. A change from Selected to
        // SelectedTimed keeps the card open.
        if (type == own) card.SetOpen(IsSelected(change.after));
      });
}

}  // namespace

Node& AddBoosterPanel(Node& canvas, const std::vector<PanelEntry>& entries) {
  Node& bar = AddBoosterBar(canvas);
  bar.Add<BoosterPanelPositionFixer>();
  for (const PanelEntry& entry : entries) AddBoosterPopup(canvas, entry, AddButton(bar, entry));
  return bar;
}

// All three conditions must hold. With an open level of 5, level index 4 answers false and 5
// answers true.
bool BoosterPanelPositionFixer::IsBoosterPanelEnabled() {
  return GameControllerData::GetActiveGameType() == GameType::Normal &&
         ConfigSystem::GetBool(ConfigKeys::InGameBoosterEnabled) &&
         LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKeys::InGameBoosterOpenLevel);
}

BoosterSlider& BoosterSlider::Add(UiParent parent, const Place& place) {
  // Sits on the same node as the bar view, which is where the update methods look for it.
  return kit::ProgressBar(parent, Tone::Gold, place).GetNode().Add<BoosterSlider>();
}

// Lives in the run's state and not in a slider, so a listener can subscribe before one exists.
Event<>& BoosterSlider::OnAwake() { return RunState<StaticEvents>().onAwake; }

void BoosterSlider::OnCreate() {
  SceneSingleton::OnCreate();
  OnAwake().Raise();
}

void BoosterSlider::UpdateSlider(float ratio) { GetNode().Get<kit::BarView>().SetValue(ratio); }

void BoosterSlider::UpdateText(std::string text) { GetNode().Get<kit::BarView>().label.SetText(std::move(text)); }

}  // namespace lark::gameplay::booster_panel
