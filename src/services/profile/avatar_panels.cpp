/*
 * Builds the two profile editors out of kit widgets and wires them to ProfileHelper, which keeps
 * the values. The name editor follows the events of its text field and stores the name once, when
 * the edit ends. The picture editor stores on a tap and keeps no selection of its own: its cells
 * listen to the avatar event, and each works out anew whether it is the equipped one.
 */
#include "services/profile/avatar_panels.h"

#include "kit/kit.h"
#include "services/profile/avatar.h"
#include "services/profile/profile_helper.h"

namespace lark::services {
namespace {

using enum AvatarElementType;

constexpr float kPencilRestSeconds = 1;
constexpr float kNameHeight = 140, kHintHeight = 64;
constexpr int kGridColumns = 3;
constexpr float kCellSize = 236, kCellGap = 30, kGridPadding = 36;

// While the name is edited, the line under it says what a name may hold and how much of it is used, and turns red
// when a sign was dropped.
class ProfileNameField final : public Component {
 public:
  ProfileNameField(TextField& field, kit::ButtonView& pencil, Text& hint)
      : _field(field), _pencil(pencil), _hint(hint) {
    pencil.AddListener(this, [this] { _field.Focus(); });
    field.onFocus.Subscribe(this, &ProfileNameField::OnFocus);
    field.onChanged.Subscribe(this, [this](const std::string&) { ShowHint(false); });
    // Red stays until the next accepted change or focus paints the line again.
    field.onRefused.Subscribe(this, [this] { ShowHint(true); });
    field.onEndEdit.Subscribe(this, &ProfileNameField::OnEndEdit);
  }

 private:
  void OnEnable() override {
    _field.SetText(ProfileHelper::GetPlayerName());
    // Hidden after SetText, which would bring the hint up again if the field reports it as a
    // change.
    _hint.GetNode().SetActive(false);
  }

  void OnFocus() {
    // An edit begun during the rest must stop the timer, or it would enable the pencil in the
    // middle of that edit.
    _rest.Kill();
    _pencil.SetInteractable(false);
    ShowHint(false);
  }

  void ShowHint(bool refused) {
    _hint.GetNode().SetActive(true);
    // size() counts bytes; the accepted signs are all ASCII, so for them it is also the number of
    // signs: "Anna7" gives 5/14.
    _hint.SetText(
        fmt::format("Letters and digits only: {}/{}", _field.GetText().size(), ProfileHelper::kMaxNameLength));
    _hint.SetColor(refused ? kit::PaletteOf(kit::Tone::Red).lip : kit::kSoftInk);
  }

  // The pencil rests, or the tap on it that ends one edit would begin the next.
  void OnEndEdit(const std::string& name) {
    ProfileHelper::SetPlayerName(name);
    // Read back, since GetPlayerName turns an emptied name into a random one, which the field must
    // then show.
    _field.SetText(ProfileHelper::GetPlayerName());
    _hint.GetNode().SetActive(false);
    _rest = DelayUnscaled(this, kPencilRestSeconds, [this] { _pencil.SetInteractable(true); });
  }

  TextField& _field;
  kit::ButtonView& _pencil;
  Text& _hint;
  Tween _rest;
};

// An avatar on its own, or a frame around the equipped avatar.
void AddChoice(UiParent grid, AvatarElementType type, int index) {
  const auto equip = [=] { ProfileHelper::SetEquippedProfileElement(type, index); };
  auto& cell = kit::Tappable(grid, (type == Icon ? "Avatar" : "Frame") + std::to_string(index), equip,
                             {.size = Vec2(kCellSize)});
  Image& highlight = kit::Rounded(cell.Face(), Stretch(-15), kWhite, 72);
  AvatarView& avatar = Avatar(cell.Face(), Stretch());
  avatar.frame.SetEnabled(type == Frame);
  Image& tick =
      AddImage(cell.Face(), "icons/check", {.anchor = Anchor::BottomRight, .at = {16, -16}, .size = Vec2(92)});
  tick.GetNode().name = "Tick";

  const auto refresh = [=, &highlight, &avatar, &tick] {
    const bool isEquipped = ProfileHelper::GetActiveProfileElementIndex(type) == index;
    highlight.SetEnabled(isEquipped);
    tick.GetNode().SetActive(isEquipped);
    // In an avatar cell `index` is passed for the frame too; that image is switched off, so it is
    // not seen. A frame cell takes the equipped icon, and so follows a change made under the other
    // tab.
    avatar.SetBotVisuals(type == Icon ? index : ProfileHelper::GetActiveProfileElementIndex(Icon), index);
  };
  refresh();
  ProfileHelper::OnAvatarUpdate().Subscribe(cell, refresh);
}

Node& AddChoices(UiParent parent, AvatarElementType type) {
  Layout& grid =
      AddGrid(parent, kGridColumns, {.spacing = kCellGap}, {.anchor = Anchor::Top, .at = {0, -kGridPadding}});
  for (int index = 0; index < ProfileHelper::GetElementCount(type); ++index) AddChoice(grid, type, index);
  return grid.GetNode();
}

}  // namespace

RectTransform& NamePanel(UiParent parent, const Place& place) {
  RectTransform& panel = AddRect(parent, "NamePanel", kit::Sized(place, {kit::kBodyWidth, kNameHeight + kHintHeight}));
  // Length and signs are limited by the field as the player types; SetPlayerName stores what it is
  // given.
  TextField& field = kit::InputField(
      panel, {.maxLength = ProfileHelper::kMaxNameLength, .accepts = ProfileHelper::IsCharAllowedInName},
      {.anchor = Anchor::TopLeft, .size = {kit::kBodyWidth - 152, kNameHeight}});
  field.GetNode().name = "Name";
  auto& pencil = kit::IconButton(panel, "EditName", "glyphs/pencil", kit::Tone::Green, {},
                                 {.anchor = Anchor::TopRight, .size = {132, kNameHeight}});
  Text& hint = kit::Caption(panel, {}, {.anchor = Anchor::Bottom, .size = {kit::kBodyWidth, kHintHeight}});
  panel.GetNode().Add<ProfileNameField>(field, pencil, hint);
  return panel;
}

RectTransform& AvatarSelectionPanel(UiParent parent) {
  Layout& panel = kit::Column(parent, {.spacing = 24});
  Layout& tabs = kit::Row(panel);
  const Place tab{.size = {kit::kHalfButtonSize.x, 132}};
  auto& iconsTab = kit::Button(tabs, "Avatars", kit::Tone::Blue, {}, {.place = tab});
  auto& framesTab = kit::Button(tabs, "Frames", kit::Tone::Blue, {}, {.place = tab});

  // The well is sized for the longer list, so both grids fit without resizing it. Ten pictures in
  // three columns make (10 + 2) / 3 = 4 rows, and 4 * 266 - 30 + 72 = 1106 units of height: no gap
  // follows the last row, and the padding counts twice.
  const int most = std::max(ProfileHelper::GetElementCount(Icon), ProfileHelper::GetElementCount(Frame));
  const auto rows = static_cast<float>((most + kGridColumns - 1) / kGridColumns);
  const float height = rows * (kCellSize + kCellGap) - kCellGap + 2 * kGridPadding;
  Image& well = kit::Rounded(panel, {.size = {kit::kBodyWidth, height}}, kit::kDarkPaper, 48);
  Node& icons = AddChoices(well, Icon);
  Node& frames = AddChoices(well, Frame);

  // What it captures by reference are the widgets themselves, so the copies held by the two
  // listeners still work after this function returns.
  const auto show = [&](AvatarElementType type) {
    icons.SetActive(type == Icon);
    frames.SetActive(type == Frame);
    iconsTab.SetTone(type == Icon ? kit::Tone::Blue : kit::Tone::Grey);
    framesTab.SetTone(type == Frame ? kit::Tone::Blue : kit::Tone::Grey);
  };
  iconsTab.AddListener([show] { show(Icon); });
  framesTab.AddListener([show] { show(Frame); });
  // Both tabs are created blue; this call sets tabs and grids in step before the first tap.
  show(Icon);
  return panel.GetRect();
}

}  // namespace lark::services
