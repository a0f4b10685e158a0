// Everything that a plain screen is built from. Each Add... call makes a child node and returns its component, which
// can in turn be the parent of the next:
//
//   auto& canvas = AddCanvas(Scene::Root(), "Hud");
//   auto& bar = AddImage(canvas, "shapes/round", {.anchor = Anchor::Top, .at = {0, -80}, .size = {420, 120}}, kBlack);
//   auto& row = AddRow(bar, {.spacing = 16});
//   AddImage(row, "icons/coin", {.size = {96, 96}});
//   _coins = &AddText(row, "2450", {.size = 72});
//
// Scroll views, recycling lists, sliders and text fields have headers of their own.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
