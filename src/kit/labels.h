// Lettering. For anything else, use AddText with a style of kit/theme.h.
#pragma once

#include <string>

#include "engine/ui/text.h"
#include "kit/theme.h"

namespace lark::kit {

// One outlined line that shrinks to fit kBodyWidth, or the width of the place.
Text& Title(UiParent parent, std::string text, Tone on = Tone::Ink, const Place& place = {});
// The big word of a celebration.
Text& Headline(UiParent parent, std::string text, Tone tone = Tone::Gold, const Place& place = {});
// Dark text for paper, as wide as its column and as high as its lines. Caption is the small print.
Text& Paragraph(UiParent parent, std::string text = {}, const Place& place = {.anchor = Anchor::FillWidth});
Text& Caption(UiParent parent, std::string text = {}, const Place& place = {.anchor = Anchor::FillWidth});
// Outlined text for any background, as large as its letters unless the place says otherwise.
Text& Label(UiParent parent, std::string text, float size = kBodySize, const Place& place = {});

// These stand on a surface of their own, which is the parent of the text's node: switch or move that with Holder.
Text& Ribbon(UiParent parent, std::string text, Tone tone = Tone::Red, const Place& place = {});
Text& Pill(UiParent parent, std::string text, Tone tone = Tone::Ink, const Place& place = {});
Text& TimerPill(UiParent parent, std::string text = {}, const Place& place = {});
// A big disc with a number or sign on it.
Text& Medallion(UiParent parent, std::string text, Tone tone = Tone::Purple, const Place& place = {});
inline Node& Holder(const Text& text) { return *text.GetNode().Parent(); }

}  // namespace lark::kit
