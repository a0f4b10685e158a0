/*
 * Draws the debug options as pages of buttons, toggles and text fields, and measures the frame
 * rate for a label of its own. Opening a page closes the one before it, then builds either the
 * grid of categories or the rows of one category. A row that shows a value puts a closure in a
 * shared list, which is run once when the page is built and then about twice a second. Those
 * closures refer to widgets of the open page, so the list and the page have to go together.
 */
#include "framework/debug/debug_panel.h"

#include "engine/core/formats.h"
#include "engine/core/time.h"
#include "engine/scene/button_scope.h"
#include "framework/debug/debug_options.h"
#include "kit/kit.h"

namespace lark::inline framework {
namespace {

using kit::Tone;

constexpr int kSortingOrder = 900;
constexpr float kRefreshSeconds = 0.5f;

// In the panel's own units.
constexpr float kRowHeight = 92;
constexpr float kTextSize = 28;
constexpr float kTriggerSize = 64;

// A value that cannot be read just now shows why.
DebugValue Read(const DebugOption& option) {
  try {
    return option.get();
  } catch (const std::exception& error) {
    // The message becomes the text alternative of the variant, so even a number or a switch reads
    // as text while its getter throws.
    return error.what();
  }
}

std::string Show(const DebugValue& value) {
  return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

// The text as a value of the same kind as `current`, if it is one.
std::optional<DebugValue> ParseLike(const DebugValue& current, const std::string& text) {
  if (std::holds_alternative<int>(current)) return ParseInt(text);
  if (std::holds_alternative<float>(current)) return ParseFloat(text);
  return text;
}

void IgnoreInputBlockers(const Node& root) {
  for (kit::KivoButton* button : root.FindAllInChildren<kit::KivoButton>()) button->SetIgnoreInputBlockers(true);
}

}  // namespace

// Panel units times the scale are pixels, and dividing by the canvas's pixels per unit gives
// canvas units. With a scale of 2 and 4 pixels to a canvas unit, 92 becomes 46.
float DebugPanel::Units(float panelUnits) const { return panelUnits * _scale / Canvas::PixelsPerUnit(); }

void DebugPanel::OnAttached() {
  Node& root = GetNode();
  root.Add<Canvas>(SortingLayer::Overlay, kSortingOrder);
  root.Add<ButtonScope>("Debug");
  const Place trigger{.anchor = Anchor::Left, .at = {8, -420}, .size = Vec2(Units(kTriggerSize))};
  kit::RoundButton(root, "Open", "glyphs/gear", Tone::Ink, [this] { Open(std::nullopt); }, trigger);
  _fps = &kit::Label(root, "", kit::kSmallSize, {.anchor = Anchor::TopLeft, .at = {16, -4}});
  SetFpsShown(false);
  IgnoreInputBlockers(root);
}

bool DebugPanel::IsFpsShown() const { return _fps->GetNode().IsActive(); }
void DebugPanel::SetFpsShown(bool shown) { _fps->GetNode().SetActive(shown); }

// Until half a second has gathered, both counters just grow, so the divisor below is never zero:
// 30 frames in 0.5 s show as 60 FPS. Unscaled time keeps this independent of the game's time
// scale.
void DebugPanel::Update() {
  ++_framesSinceRefresh;
  _sinceRefresh += Time::UnscaledDelta();
  if (_sinceRefresh < kRefreshSeconds) return;
  _fps->SetText(fmt::format("{:.0f} FPS", static_cast<float>(_framesSinceRefresh) / _sinceRefresh));
  _framesSinceRefresh = 0;
  _sinceRefresh = 0;
  for (const Action& refresh : _refreshers) refresh();
}

// The refreshers go first, because they hold references to widgets of the page that is destroyed
// next.
void DebugPanel::Close() {
  _refreshers.clear();
  if (_page) _page->Destroy();
}

void DebugPanel::Open(const std::optional<std::string>& category) {
  Close();
  kit::PageView& page = kit::Page(GetNode(), category.value_or("Debug"), Bind(&DebugPanel::Close), Tone::Purple);
  _page = page.GetNode();
  Node& list = kit::ScrollColumn(page.body, Stretch(), {.spacing = 16, .padding = 32, .align = Anchor::Top}).GetNode();
  if (category) {
    kit::RoundButton(page.header, "Back", "glyphs/left", Tone::Blue, [this] { Open(std::nullopt); },
                     {.anchor = Anchor::Left, .at = {kit::kMargin, -20}});
    for (const DebugOption& option : DebugOptions::Category(*category).Options()) AddOption(list, option);
  } else {
    Layout& grid = AddGrid(list, 2, {.spacing = 16});
    for (const auto& [name, options] : DebugOptions::Categories()) {
      // Open takes an optional, so the click hands it a fresh copy of the name, which stays valid
      // while Close destroys the page this button sits on.
      kit::Button(grid, name, Tone::Blue, [this, name] { Open(name); },
                  {.name = name, .place = {.size = {kit::kContentWidth / 2, Units(kRowHeight)}}});
    }
  }
  // Rows are built with blank texts and toggles set to off, so this run fills them at once instead
  // of at the next refresh.
  for (const Action& refresh : _refreshers) refresh();
  // Comes last because it reaches only the buttons that exist by now.
  IgnoreInputBlockers(*_page);
}

// An action is told by its `run` and handled first, since it has no getter to read. Of the rest, a
// missing setter means read-only text, a bool gets a toggle and other kinds get a text field. That
// choice is made once, from the value read while the row is built.
void DebugPanel::AddOption(Node& list, const DebugOption& option) {
  const float height = Units(kRowHeight);
  if (option.run) {
    kit::Button(list, option.name, Tone::Green, option.run,
                {.name = option.name, .place = {.size = {kit::kContentWidth, height}}});
    return;
  }

  Node& row = kit::Plate(list, Tone::White, {.size = {kit::kContentWidth, height}}, {.radius = 32, .lip = 8}).GetNode();
  TextStyle style = kit::Plain(Units(kTextSize), kit::kInk, TextAlign::Left);
  style.markup = false;
  AddText(row, option.name, style, {.anchor = Anchor::Left, .at = {28, 4}, .size = {560, height}});
  if (!option.set) {
    style.align = TextAlign::Right;
    style.color = kit::kSoftInk;
    style.wrap = true;
    Text& text = AddText(row, "", style, {.anchor = Anchor::Right, .at = {-28, 4}, .size = {420, height - 24}});
    // The option is copied because the closure outlives this call, while the text is held by
    // reference and lives as long as the page.
    _refreshers.push_back([&text, option] { text.SetText(Show(Read(option))); });
  } else if (std::holds_alternative<bool>(Read(option))) {
    auto& toggle = kit::Toggle(row, option.name, false, option.set, {.anchor = Anchor::Right, .at = {-28, 4}});
    // Comparing whole variants makes a failed read, which is text, count as off.
    _refreshers.push_back([&toggle, option] { toggle.SetOn(Read(option) == DebugValue(true)); });
  } else {
    AddField(row, option);
  }
}

void DebugPanel::AddField(Node& row, const DebugOption& option) {
  TextField& field =
      kit::InputField(row, {}, {.anchor = Anchor::Right, .at = {-20, 4}, .size = {420, Units(kRowHeight) - 32}});
  field.GetNode().name = option.name;
  // Only a change is written, since writing some values has effects of its own.
  field.onEndEdit.Subscribe(&field, [option](const std::string& text) {
    const DebugValue current = Read(option);
    if (const auto value = ParseLike(current, text); value && *value != current) option.set(*value);
  });
  // A focused field is skipped, or the refresh would overwrite what is being typed.
  _refreshers.push_back([&field, option] {
    if (!field.IsFocused()) field.SetText(Show(Read(option)));
  });
}

}  // namespace lark::inline framework
