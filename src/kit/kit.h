// Everything a screen is built from; include it in the screen's .cpp, and kit/views.h in its header. Each function adds
// a widget under a parent (a node, or any component on it) and returns it, so it can be kept or be the next parent.
// Under a row or column the place needs no anchor, and a size of 0 means the widget's usual size.
//
//   auto& popup = kit::Popup(root, "Out of Moves!", Bind(&OfferScreen::Refuse));
//   kit::Medallion(kit::Burst(popup.body), "+5");
//   kit::Paragraph(popup.body, "Add 5 moves to keep playing");
//   _pay = &kit::PriceButton(popup.body, "Play On", 900, Bind(&OfferScreen::Pay));
//   kit::Button(popup.body, "Home", kit::Tone::Blue, Bind(&OfferScreen::GoHome));
//
// tests/kit/gallery_test.cpp shows every widget. Drawings are in assets/art: icons/ and rewards/ in colour, glyphs/ and
// shapes/ in white for tinting, town/ for scenery.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "kit/buttons.h"
#include "kit/effects.h"
#include "kit/frames.h"
#include "kit/indicators.h"
#include "kit/inputs.h"
#include "kit/labels.h"
#include "kit/motions.h"
#include "kit/surfaces.h"
#include "kit/theme.h"
#include "kit/town.h"
