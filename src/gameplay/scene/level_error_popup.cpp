/*
 * Builds a popup with its own canvas and backdrop under the given parent. Its Home button loads
 * the menu, and no other way out is offered.
 */
#include "gameplay/scene/level_error_popup.h"

#include "engine/scene/button_scope.h"
#include "framework/scenes/scene_handler.h"
#include "kit/kit.h"
#include "kit/town.h"

namespace lark::gameplay {

void ShowLevelErrorPopup(Node& parent) {
  parent.AddChild("LevelError", [](Node& root) {
    // The scope comes first, on the root that holds the canvas and its button.
    root.Add<ButtonScope>("Hud");
    Canvas& canvas = AddCanvas(root, "Canvas", SortingLayer::Screens);
    kit::TownBackdrop(canvas);
    kit::PopupView& popup = kit::Popup(canvas, "Road Closed");
    AddImage(popup.body, "icons/cone", {.size = {320, 320}});
    kit::Paragraph(popup.body, "This level cannot be played.\nYour progress is safe.");
    kit::Button(popup.body, "Home", kit::Tone::Green, [] { SceneHandler::LoadScene(SceneType::Menu, "Bad level"); });
  });
}

}  // namespace lark::gameplay
